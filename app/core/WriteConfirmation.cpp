/*
 * Builds the texts shown before an upload writes, from the planned change lines, the everySetting
 * flag and an optional note on empty slots. One of three wordings is chosen: a full write, a write
 * where nothing differs, or a write of n changes. The count n is the number of change lines.
 */
#include "app/core/WriteConfirmation.h"

WriteConfirmationTexts WriteConfirmationTextsOf(const Workflows::PlannedWrites &planned)
{
    WriteConfirmationTexts texts;
    const QString &radio = planned.radio;
    // Without a changes object the lines stay empty and n is 0. For a full write, the null check,
    // not n, tells "not read first" apart from "nothing differs".
    if (planned.changes != nullptr)
        texts.lines = planned.changes->Lines();
    const int n = static_cast<int>(texts.lines.size());
    if (planned.everySetting) {
        // For example, everySetting with 3 lines gives the "these values differ" text; with 0
        // lines it gives "already holds all of them".
        texts.text = planned.changes == nullptr
                         ? QStringLiteral("Every setting and the channel table are written; the radio was not read "
                                          "first, so what changes is not known.")
                     : n == 0 ? QStringLiteral("Every setting and the channel table are written again; %1 already "
                                               "holds all of them.")
                                    .arg(radio)
                              : QStringLiteral("Every setting and the channel table are written again; these values "
                                               "differ from what %1 holds:")
                                    .arg(radio);
        texts.question = QStringLiteral("Write every setting to %1?").arg(radio);
    } else if (n == 0) {
        texts.text = QStringLiteral("%1 already holds this configuration; nothing needs writing.").arg(radio);
        // Nothing differs, but the upload still sends the save command, so the question asks only
        // about that.
        texts.question = QStringLiteral("Send only the save command to %1?").arg(radio);
    } else {
        texts.text = QStringLiteral("The upload changes these values of %1 (the radio's value -> the new value):")
                         .arg(radio);
        texts.question = QStringLiteral("Write these %1 changes to %2?").arg(n).arg(radio);
    }
    if (!planned.emptySlots.isEmpty())
        texts.text = planned.emptySlots + QStringLiteral("\n\n") + texts.text;
    return texts;
}
