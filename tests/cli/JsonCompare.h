/*
 * Compares a JSON value produced by a run against a documented example and lists every place where
 * they differ. CompareJson walks both values together, recursing through objects and arrays and
 * extending a dotted path as it goes. At each leaf it checks the value unless the path, with its
 * array indices reduced by PathPattern, is listed as varying from run to run. TypeName names the
 * types in the messages.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>

// A value's path as a pattern: "ports[3].device" -> "ports[].device".
inline QString PathPattern(QString path)
{
    // The pattern is built once; every bracketed number is replaced, at any depth.
    static const QRegularExpression index(QStringLiteral("\\[\\d+\\]"));
    return path.replace(index, QStringLiteral("[]"));
}

inline const char *TypeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return "null";
    case QJsonValue::Bool:
        return "boolean";
    case QJsonValue::Double:
        return "number";
    case QJsonValue::String:
        return "string";
    case QJsonValue::Array:
        return "array";
    case QJsonValue::Object:
        return "object";
    // Undefined, and any other type, is named "nothing".
    case QJsonValue::Undefined:
        break;
    }
    return "nothing";
}

// Where `actual` departs from `expected`, one line each: keys missing or
// added, array lengths, types, and values, except the values (not the
// types) of the paths in `perRun`.
inline void CompareJson(const QJsonValue &expected, const QJsonValue &actual, const std::set<QString> &perRun,
                        QStringList &differences, const QString &path = QString())
{
    const QString at = path.isEmpty() ? QStringLiteral("(document)") : path;
    // A type mismatch is reported once and the walk stops there, so nothing below that point is
    // compared.
    if (expected.type() != actual.type()) {
        differences << QStringLiteral("%1: expected a %2, got a %3")
                           .arg(at, QLatin1String(TypeName(expected.type())), QLatin1String(TypeName(actual.type())));
        return;
    }
    if (expected.isObject()) {
        const QJsonObject e = expected.toObject();
        const QJsonObject a = actual.toObject();
        for (const QString &key : e.keys()) {
            const QString inner = path.isEmpty() ? key : path + QLatin1Char('.') + key;
            if (!a.contains(key))
                differences << inner + QStringLiteral(": missing");
            else
                CompareJson(e.value(key), a.value(key), perRun, differences, inner);
        }
        // Keys found only in the actual value are reported as additions.
        for (const QString &key : a.keys()) {
            if (!e.contains(key))
                differences << (path.isEmpty() ? key : path + QLatin1Char('.') + key) + QStringLiteral(": not in the example");
        }
        return;
    }
    if (expected.isArray()) {
        const QJsonArray e = expected.toArray();
        const QJsonArray a = actual.toArray();
        // A length difference is reported, and the items both arrays share are still compared.
        if (e.size() != a.size())
            differences << QStringLiteral("%1: %2 items, the example has %3").arg(at).arg(a.size()).arg(e.size());
        for (qsizetype i = 0; i < std::min(e.size(), a.size()); ++i)
            CompareJson(e.at(i), a.at(i), perRun, differences, QStringLiteral("%1[%2]").arg(path).arg(i));
        return;
    }
    // Values on per-run paths are exempt, but their types were already checked above.
    if (expected != actual && perRun.count(PathPattern(path)) == 0) {
        const auto text = [](const QJsonValue &v) {
            // A bare scalar cannot be a document, so it is wrapped in a one-item array and the
            // brackets are cut off; "a" prints as "a" with its quotes.
            return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        };
        differences << QStringLiteral("%1: %2, the example has %3").arg(at, text(actual), text(expected));
    }
}
