/*
 * Tallies a serial exchange log by the start of each entry. Sends count a transaction and their
 * dumped bytes. Tossed input and received reports add to the bytes received, and a received report
 * ending in OK counts as completed. Wake-up lines are counted too.
 */
#include "bench/ExchangeTally.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// A dump line: two blanks, a four-digit hex offset, two blanks, then the
// byte columns up to where the printable text starts.
constexpr int kBytesFrom = 8;
constexpr int kTextColumn = 58;

const QString kSend = QStringLiteral("Send \r\n");
const QString kTossing = QStringLiteral("Tossing input buffer\r\n");
const QString kWakeUp = QStringLiteral(">Wakeup Interface<");

// Joins every digit in the text and skips the rest, so " 1,024" gives 1024; text with no digits
// gives -1.
qint64 DigitsValue(const QString &text)
{
    qint64 value = 0;
    bool any = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            value = value * 10 + c.digitValue();
            any = true;
        }
    }
    return any ? value : -1;
}
} // namespace

// Each piece between CRLFs must start with the offset pattern and hold only two-character cells in
// columns 8 to 57. Any other piece makes the whole dump -1, and an empty dump is 0.
qint64 DumpByteCount(const QString &dump)
{
    if (dump.isEmpty())
        return 0;
    static const QRegularExpression offset(QStringLiteral("^  [0-9A-F]{4}  "));
    qint64 count = 0;
    for (const QString &line : dump.split(QStringLiteral("\r\n"))) {
        if (!offset.match(line).hasMatch())
            return -1;
        const QStringList cells = line.mid(kBytesFrom, kTextColumn - kBytesFrom).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &cell : cells) {
            if (cell.size() != 2)
                return -1;
        }
        count += cells.size();
    }
    return count;
}

void ExchangeTally::Take(const QString &text)
{
    if (text.startsWith(kSend)) {
        ++m_transactions;
        m_sent += qMax<qint64>(0, DumpByteCount(text.mid(kSend.size())));
    } else if (text.startsWith(kTossing)) {
        m_received += qMax<qint64>(0, DumpByteCount(text.mid(kTossing.size())));
    } else if (text.startsWith(QLatin1String("Received "))) {
        // "Received {n}/{N} characters in {E}/{T} seconds; {OK|FAIL}:..."
        const qsizetype slash = text.indexOf(QLatin1Char('/'));
        if (slash > 0)
            m_received += qMax<qint64>(0, DigitsValue(text.mid(9, slash - 9)));
        const qsizetype colon = text.indexOf(QLatin1String(":\r\n"));
        const QString head = colon >= 0 ? text.left(colon) : text;
        if (head.endsWith(QLatin1String("; OK")))
            ++m_completed;
    } else if (text.contains(kWakeUp)) {
        ++m_wakeUps;
    }
}
