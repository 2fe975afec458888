/*
 * Builds unframed command payloads: two fixed mode commands, and password, read and write commands
 * whose counts are big-endian 16-bit fields.
 */
#include "radio/Payloads.h"

#include "util/Error.h"

#include <QString>

namespace {
// 65531: the count holds the value size plus 4, which then stays within 0xFFFF.
constexpr qsizetype kLargestValue = 0xFFFF - 4;

void AppendBigEndian16(QByteArray &bytes, qsizetype value)
{
    // High byte first: 300 becomes 0x01 0x2C.
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
}
} // namespace

QByteArray WakeUpPayload()
{
    // The explicit length keeps the NUL byte.
    return QByteArray("Ma\x00\x01", 4);
}

QByteArray ProgrammingModePayload()
{
    return QByteArray("Ma\x00\x02", 4);
}

QByteArray PasswordPayload(const QByteArray &digits)
{
    QByteArray payload("Pb", 2);
    AppendBigEndian16(payload, digits.size());
    return payload + digits;
}

QByteArray ReadRequestPayload(char readLetter)
{
    QByteArray payload("R\x01", 2);
    payload.append(readLetter);
    return payload;
}

QByteArray WritePayload(quint8 writeCode, const QByteArray &value)
{
    // The count in front covers the four header bytes after it as well, so
    // it is the field that runs out first.
    if (value.size() > kLargestValue) {
        throw VexrError(QStringLiteral("A value of %1 bytes cannot be written to the radio: at most %2 bytes fit.")
                            .arg(value.size())
                            .arg(kLargestValue));
    }
    QByteArray payload("W", 1);
    // An empty value sends count 2 and no inner length; "AB" gives W 00 06 01 code 00 02 A B.
    AppendBigEndian16(payload, value.isEmpty() ? 2 : value.size() + 4);
    payload.append('\x01');
    payload.append(static_cast<char>(writeCode));
    if (!value.isEmpty()) {
        AppendBigEndian16(payload, value.size());
        payload.append(value);
    }
    return payload;
}
