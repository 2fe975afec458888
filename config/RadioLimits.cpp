/*
 * Words the messages of the upload checks and tests whether a text fits a radio text register.
 */
#include "config/RadioLimits.h"

#include "config/ValueText.h"
#include "radio/ChannelRecord.h"
#include "util/ShownText.h"

QString CannotSend(const QString &field, const QString &value, const QString &allowed)
{
    // All three values go into one arg call, so a %1 inside the field or value is not replaced
    // again.
    return QStringLiteral("%1 \"%2\" cannot be sent to the radio: %3.").arg(field, QuotedExcerpt(value), allowed);
}

QString NotSetText(const QString &field, const QString &allowed)
{
    return QStringLiteral("%1 is not set: %2.").arg(field, allowed);
}

QString AllowedFrequencies()
{
    return QStringLiteral("a number of MHz from 0 to %1").arg(PlainMHzText(kHighestWireHz));
}

QString AllowedChannelNumbers()
{
    return QStringLiteral("a whole number from 0 to %1").arg(kHighestChannelNumber);
}

QString AllowedInterval()
{
    return QStringLiteral("whole minutes from 0 to %1").arg(kHighestCallSignInterval);
}

QString AllowedVoltages()
{
    return QStringLiteral("volts from 0.0 to 99.9 with at most one decimal");
}

QString AllowedText(int maxLength)
{
    return QStringLiteral("at most %1 characters, each a letter, digit or sign of the Latin-1 character set")
        .arg(maxLength);
}

QString AllowedListEntry()
{
    return QStringLiteral("choose an entry of the list");
}

bool FitsTextRegister(const QString &text, int maxLength)
{
    // A maxLength of 0 or less sets no length limit, and an empty text always fits.
    if (maxLength > 0 && text.size() > maxLength)
        return false;
    for (const QChar c : text) {
        // Only single-byte code points pass, without the controls below 0x20 or 0x7F: 'é' (0xE9)
        // fits, '€' (0x20AC) does not.
        if (c.unicode() > 0xFF || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}
