#include "files/FieldText.h"

#include "util/TextHelpers.h"

namespace {
const QChar kDoubleQuote = QLatin1Char('"');
const QChar kSingleQuote = QLatin1Char('\'');

QString QuotedField(QString &text, QChar quote)
{
    text.remove(0, 1);
    const qsizetype close = text.indexOf(quote);
    if (close < 0) {
        QString field = text;
        text.clear();
        return field;
    }
    if (close == 0) {
        // An empty pair: "" keeps its quotes and swallows the character after
        // it; '' gives an empty field.
        if (quote == kDoubleQuote) {
            text.remove(0, 2);
            return QStringLiteral("\"\"");
        }
        text.remove(0, 1);
        return QString();
    }
    QString field = kDoubleQuote + text.left(close) + kDoubleQuote;
    text.remove(0, close + 2);
    return field;
}
} // namespace

QString NextField(QString &text, const QString &separators)
{
    const QString list = separators.isEmpty() ? QStringLiteral(" ;,\t") : separators;
    text = TrimBlanks(text);
    if (text.isEmpty())
        return QString();
    const QChar first = text.at(0);
    if (first == kDoubleQuote || first == kSingleQuote)
        return QuotedField(text, first);
    for (const QChar separator : list) {
        const qsizetype at = text.indexOf(separator);
        if (at < 0)
            continue;
        QString field = text.left(at);
        text.remove(0, at + 1);
        return field;
    }
    QString field = text;
    text.clear();
    return field;
}

QString ReplaceAll(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty() || replacement.contains(find))
        return text;
    QString result = text;
    // No occurrence can start before the last one replaced, except one that
    // reaches into the replacement; searching on from there finds the same
    // "first occurrence" as searching from the start would.
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = result.indexOf(find, from);
        if (at < 0)
            return result;
        result.replace(at, find.size(), replacement);
        from = qMax<qsizetype>(0, at - find.size() + 1);
    }
}

QString UpperCaseAscii(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return upper;
}
