/*
 * Hides secret bytes in hex dumps of radio traffic by overwriting characters in HexDump's finished
 * text. SecretReplyValues finds read replies to secret registers by scanning received bytes;
 * SentDump masks a range of a sent frame the caller names, and ReceivedDump adds to the found
 * replies the reply tail the caller names. Both end in HexDumpMasked, which depends on HexDump's
 * fixed column layout, so a change to that layout must be mirrored in the constants below.
 */
#include "radio/SecretDump.h"

#include "radio/Frame.h"
#include "radio/HexText.h"
#include "radio/RegisterMap.h"
#include "radio/ValueEncoding.h"

#include <QStringList>

#include <algorithm>

namespace {
// HexDump's fixed layout: 16 bytes a line, the first byte's two digits at
// column 8, one more blank after the eighth byte, the text from column 58.
constexpr qsizetype kBytesPerLine = 16;
constexpr qsizetype kFirstHexColumn = 8;
constexpr qsizetype kTextColumn = 58;
const QString kLineBreak = QStringLiteral("\r\n");

// Read-reply layout, counted from its STX.
constexpr qsizetype kKindOffset = 1;
constexpr qsizetype kBodyCountOffset = 4;
constexpr qsizetype kLetterOffset = 6;
constexpr qsizetype kFrameOverhead = 8; // STX, kind, 2 header bytes, 2 count bytes, checksum, ETX
constexpr qsizetype kChecksumAndEtx = 2;

qsizetype HexColumn(qsizetype indexInLine)
{
    // Hex digits start at 8 and step 3 a byte, with one extra blank from the ninth byte on: byte 0
    // at 8, byte 7 at 29, byte 8 at 33, byte 15 at 54.
    return kFirstHexColumn + 3 * indexInLine + (indexInLine >= 8 ? 1 : 0);
}

qsizetype Word(const QByteArray &bytes, qsizetype at)
{
    // Big-endian: bytes 0x01 0x02 give 258.
    return static_cast<quint8>(bytes.at(at)) * 256 + static_cast<quint8>(bytes.at(at + 1));
}
} // namespace

QString HexDumpMasked(const QByteArray &bytes, const QList<MaskedBytes> &masks)
{
    QStringList lines;
    for (const MaskedBytes &mask : masks) {
        // Each mask is clamped to the bytes present, so a run starting before 0 or past the end
        // hides only what exists; a count of 0 or less hides nothing.
        const qsizetype first = std::max<qsizetype>(mask.from, 0);
        const qsizetype end = std::min<qsizetype>(mask.from + mask.count, bytes.size());
        for (qsizetype k = first; k < end; ++k) {
            // The dump is split once, and only when some byte is hidden; with nothing to hide the
            // plain dump is returned.
            if (lines.isEmpty())
                lines = HexDump(bytes).split(kLineBreak);
            QString &line = lines[k / kBytesPerLine];
            const qsizetype j = k % kBytesPerLine;
            line.replace(HexColumn(j), 2, QStringLiteral("**"));
            line[kTextColumn + j] = QLatin1Char('*');
        }
    }
    return lines.isEmpty() ? HexDump(bytes) : lines.join(kLineBreak);
}

QString HexDumpMasked(const QByteArray &bytes, qsizetype from, qsizetype count)
{
    return HexDumpMasked(bytes, QList<MaskedBytes>{{from, count}});
}

QList<MaskedBytes> SecretReplyValues(const QByteArray &received)
{
    QList<MaskedBytes> masks;
    // Every STX byte starts a candidate, even one inside another reply's value; one too short to
    // hold the letter, or not a read reply, is passed over.
    for (qsizetype stx = received.indexOf(kSTX); stx >= 0; stx = received.indexOf(kSTX, stx + 1)) {
        if (stx + kLetterOffset >= received.size() || received.at(stx + kKindOffset) != 'R')
            continue;
        const RegisterInfo *reg = RegisterByReadLetter(received.at(stx + kLetterOffset));
        if (reg == nullptr || !reg->secret)
            continue;
        // Up to the ETX the body count places, or past the announced value
        // when that reaches further: a damaged count must not uncover it.
        const QByteArray reply = received.mid(stx);
        // Example: a body count of 10 puts the end at stx + 18, one past the ETX; the larger of
        // this and the end the value's own length gives is kept, then clamped to the bytes
        // received.
        qsizetype end = stx + Word(reply, kBodyCountOffset) + kFrameOverhead;
        end = std::max(end, stx + kReadValueOffset + ReplyValueLength(reply) + kChecksumAndEtx);
        end = std::min(end, received.size());
        const qsizetype from = stx + kReadValueOffset;
        if (end > from)
            masks.append({from, end - from});
    }
    return masks;
}

QString SentDump(const QByteArray &frame, const LogSecrets &secrets)
{
    return HexDumpMasked(frame, secrets.sentFrom, secrets.sentCount);
}

QString ReceivedDump(const QByteArray &received, const LogSecrets &secrets)
{
    QList<MaskedBytes> masks = SecretReplyValues(received);
    const qsizetype stx = received.indexOf(kSTX);
    // replyFrom counts from the first STX only; overlapping masks just rewrite the same
    // characters.
    if (secrets.replyFrom >= 0 && stx >= 0) {
        const qsizetype from = stx + secrets.replyFrom;
        masks.append({from, received.size() - from});
    }
    return HexDumpMasked(received, masks);
}
