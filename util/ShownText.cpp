/*
 * Turns untrusted text and bytes into printable message text. Shown walks the UTF-16 text by code
 * point, joining surrogate pairs, and appends each one as itself or as an escape from Escape. With
 * a non-negative limit it stops before the first piece that would pass the limit and adds an
 * ellipsis. ShownBytes splits raw bytes into their shortest valid UTF-8 sequences and sends each
 * through that same path, writing each stray byte as \xNN.
 */
#include "util/ShownText.h"

#include <QDir>
#include <QStringDecoder>

namespace {
bool ShownAsItself(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

QString Escape(char32_t c)
{
    const QString hex = QString::number(uint(c), 16).toUpper();
    if (c < 0x100)
        return QStringLiteral("\\x") + hex.rightJustified(2, QLatin1Char('0'));
    return QStringLiteral("\\u{") + hex.rightJustified(4, QLatin1Char('0')) + QLatin1Char('}');
}

// Appends the shown form of code point `c`; false when that would pass `limit`.
bool AppendShown(QString &out, char32_t c, int limit)
{
    const QString piece = ShownAsItself(c) ? QString::fromUcs4(&c, 1) : Escape(c);
    if (limit >= 0 && out.size() + piece.size() > limit)
        return false;
    out += piece;
    return true;
}

QString Shown(const QString &text, int limit)
{
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text.at(i).unicode();
        // A surrogate without its partner stays a single unit, and its surrogate category makes
        // ShownAsItself reject it, so it is escaped.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        if (!AppendShown(out, c, limit)) {
            out += QChar(0x2026);
            break;
        }
    }
    return out;
}

// The length of the valid UTF-8 sequence at `bytes[i]`, 0 when there is none.
int Utf8SequenceLength(const QByteArray &bytes, qsizetype i)
{
    // Tries the shortest prefix first, so 0xC3 0xA9 fails at one byte and returns 2, while a stray
    // continuation byte fails at every length.
    for (int len = 1; len <= 4 && i + len <= bytes.size(); ++len) {
        const QByteArray piece = bytes.mid(i, len);
        if (IsValidUtf8(piece))
            return len;
    }
    return 0;
}
} // namespace

QString EscapedText(const QString &text)
{
    return Shown(text, -1);
}

QString QuotedExcerpt(const QString &text, int limit)
{
    return Shown(text, limit);
}

bool IsValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

QString ShownBytes(const QByteArray &bytes)
{
    QString out;
    for (qsizetype i = 0; i < bytes.size();) {
        const int len = Utf8SequenceLength(bytes, i);
        if (len == 0) {
            out += Escape(static_cast<unsigned char>(bytes.at(i)));
            ++i;
            continue;
        }
        // Decoded characters still pass through EscapedText, so a valid ESC byte comes out as
        // \x1B.
        out += EscapedText(QString::fromUtf8(bytes.mid(i, len)));
        i += len;
    }
    return out;
}

QString ShownPath(const QString &path)
{
    return EscapedText(QDir::toNativeSeparators(path));
}
