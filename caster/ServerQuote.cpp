#include "caster/ServerQuote.h"

#include "caster/AnswerLimits.h"
#include "util/ShownText.h"

#include <QRegularExpression>

namespace {
const QString kHidden = QStringLiteral("********");
} // namespace

QString QuotedFromServer(const QByteArray &bytes, const CasterRequest &request)
{
    QString text = QString::fromLatin1(bytes.left(kLongestAnswerLine)).trimmed();
    // The scheme and the credentials both go: an echo may be cut anywhere
    // inside the Base64 text, and a part of it still gives a part away.
    static const QRegularExpression authorization(
        QStringLiteral("(authorization\\s*[:=]\\s*)[^\\s\"',;]+(\\s+[A-Za-z0-9+/=_-]+)?"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(authorization, QStringLiteral("\\1") + kHidden);
    const QByteArray password = request.password.toLatin1();
    if (!password.isEmpty()) {
        for (const QByteArray &secret :
             {(request.user.toLatin1() + ':' + password).toBase64(), password.toBase64(), password})
            text.replace(QString::fromLatin1(secret), kHidden);
    }
    return QuotedExcerpt(text, kMostQuotedCharacters);
}
