/*
 * Tests ChangesOfUpload, which compares what the radio holds with a configuration about to be sent
 * and yields both the readable change lines and a write plan. It also tests
 * WriteConfirmationTextsOf, which turns that plan into the confirmation question. Each table case
 * starts from two fresh copies of Held() and edits the held one, the sent one or both. It then
 * checks the lines, the settings written, whether the table is written, and that the current
 * channel is written exactly when the table is. The second test covers the question for counted
 * changes, an empty-slot note, no changes, and every setting written with no comparison.
 */
#include "EverySettingKnown.h"
#include "app/core/UploadChanges.h"
#include "app/core/WriteConfirmation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Fills records from index 0 in the given order and sets count to how many were given; slots past
// count keep their default records.
ChannelTable Table(std::initializer_list<ChannelRecord> records)
{
    ChannelTable table;
    for (const ChannelRecord &r : records)
        table.records[static_cast<size_t>(table.count++)] = r;
    return table;
}

const ChannelRecord kA{461025000, 461025000, 1};
const ChannelRecord kB{464500000, 469500000, 1};

// What the radio holds: every setting, a bridge, two channels.
RadioConfiguration Held()
{
    // The expected lines show what this holds: call sign KD2XYZ, TX disable 10.5, mode 4, mount
    // point RTCM3_NEAR.
    RadioConfiguration c = EverySettingKnownWithBridge();
    c.channels = Table({kA, kB});
    return c;
}

// One comparison: change edits held or sent, and lines, settings and table are what
// ChangesOfUpload must report for it.
struct Case {
    const char *name;
    std::function<void(RadioConfiguration &held, RadioConfiguration &sent)> change;
    QStringList lines;
    std::vector<SettingId> settings;
    bool table;
};

} // namespace

TEST(UploadChanges, OnlyWhatAnUploadWritesAndDiffersIsAChange)
{
    const Case cases[] = {
        {"the same", [](RadioConfiguration &, RadioConfiguration &) {}, {}, {}, false},
        {"one setting",
         [](RadioConfiguration &, RadioConfiguration &s) { s.settings.callSign = QStringLiteral("N0CALL"); },
         {QStringLiteral("CALLSIGN: KD2XYZ -> N0CALL")},
         {SettingId::CallSign},
         false},
        {"a voltage",
         [](RadioConfiguration &, RadioConfiguration &s) { s.settings.txDisableVoltage = 102; },
         {QStringLiteral("TXVDISABLE: 10.5 -> 10.2")},
         {SettingId::TxDisableVoltage},
         false},
        {"one channel: the table, and the current channel after it",
         [](RadioConfiguration &, RadioConfiguration &s) { s.channels = Table({kA, {464500000, 469500000, 0}}); },
         {QStringLiteral("CH 001 BW: 12.5 -> 25.0")},
         {},
         true},
        {"a shorter table",
         [](RadioConfiguration &, RadioConfiguration &s) { s.channels = Table({kA}); },
         {QStringLiteral("CH 001 TX: 464.500000 -> 0.000000"), QStringLiteral("CH 001 RX: 469.500000 -> 0.000000"),
          QStringLiteral("CH 001 BW: 12.5 -> (none)")},
         {},
         true},
        {"the same records, another count",
         [](RadioConfiguration &, RadioConfiguration &s) { s.channels = Table({kA, kB, {0, 0, 1}}); },
         {QStringLiteral("Channel table: 2 channels -> 3 channels")},
         {},
         true},
        {"no channels sent: the radio's table stays",
         [](RadioConfiguration &, RadioConfiguration &s) { s.channels = Setting<ChannelTable>(); },
         {},
         {},
         false},
        {"a value the radio sent that the program does not know",
         [](RadioConfiguration &h, RadioConfiguration &) { h.settings.workMode = Setting<int>::Unreadable(QStringLiteral("9")); },
         {QStringLiteral("MODE: (unreadable: 9) -> 4 - Network Bridge / Repeater")},
         {SettingId::WorkMode},
         false},
        {"the bridge of a configuration that has none is not written",
         [](RadioConfiguration &, RadioConfiguration &s) {
             // Leaving bridge mode writes only the mode; the emptied bridge settings are not
             // listed or written.
             s.settings.workMode = 0;
             s.network = NetworkBridge{};
         },
         {QStringLiteral("MODE: 4 - Network Bridge / Repeater -> 0 - Transceiver (Tx & Rx)")},
         {SettingId::WorkMode},
         false},
        {"a bridge value",
         [](RadioConfiguration &, RadioConfiguration &s) { s.network.mountPoint = QStringLiteral("RTCM3_FAR"); },
         {QStringLiteral("NETMOUNT: RTCM3_NEAR -> RTCM3_FAR")},
         {SettingId::MountPoint},
         false},
        {"a password that differs shows hidden",
         [](RadioConfiguration &, RadioConfiguration &s) { s.network.password = Secret(QStringLiteral("other")); },
         {QStringLiteral("NETPASSWORD: (hidden) -> (hidden, new)")},
         {SettingId::Password},
         false},
        {"a password the radio did not tell is written",
         [](RadioConfiguration &h, RadioConfiguration &) { h.network.password = Setting<Secret>(); },
         {QStringLiteral("NETPASSWORD: (hidden) -> (hidden, new)")},
         {SettingId::Password},
         false},
        {"a file without the password leaves the radio's",
         [](RadioConfiguration &, RadioConfiguration &s) { s.network.password = Setting<Secret>(); },
         {},
         {},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RadioConfiguration held = Held();
        RadioConfiguration sent = Held();
        // Both copies are fresh for each case, so no edit leaks into the next case.
        c.change(held, sent);
        const UploadChanges changes = ChangesOfUpload(held, sent);
        EXPECT_EQ(changes.Lines(), c.lines);
        EXPECT_EQ(changes.writes.settings, c.settings);
        EXPECT_EQ(changes.writes.table, c.table);
        // A plan built from a comparison never writes everything.
        EXPECT_FALSE(changes.writes.everything);
        // The current channel is written exactly when the table is, as in the "one channel" case.
        EXPECT_EQ(changes.writes.Writes(SettingId::CurrentChannel), c.table);
        // An empty plan and an empty list go together: a case with no lines writes nothing.
        EXPECT_EQ(changes.writes.WritesNothing(), c.lines.isEmpty());
    }
}

TEST(UploadChanges, TheQuestionNamesTheChangesTheRadioAndTheEmptySlots)
{
    RadioConfiguration held = Held();
    RadioConfiguration sent = Held();
    sent.settings.callSign = QStringLiteral("N0CALL");
    // Two settings differ, so the question below counts "2 changes".
    sent.settings.outputPower = 0;
    const UploadChanges two = ChangesOfUpload(held, sent);
    const UploadChanges none = ChangesOfUpload(held, held);

    Workflows::PlannedWrites planned;
    planned.changes = &two;
    planned.radio = QStringLiteral("TR-35U TR35U2307A0042");
    WriteConfirmationTexts texts = WriteConfirmationTextsOf(planned);
    EXPECT_EQ(texts.lines, two.Lines());
    EXPECT_EQ(texts.question, QStringLiteral("Write these 2 changes to TR-35U TR35U2307A0042?"));

    // The empty-slot note comes first in the text, followed by a blank line, ahead of the change
    // list.
    planned.emptySlots = QStringLiteral("Channels 2\u20133 are empty and are sent as empty slots.");
    texts = WriteConfirmationTextsOf(planned);
    EXPECT_TRUE(texts.text.startsWith(planned.emptySlots + QStringLiteral("\n\n"))) << texts.text.toStdString();

    planned.emptySlots.clear();
    // With no differences the question offers only the save command.
    planned.changes = &none;
    texts = WriteConfirmationTextsOf(planned);
    EXPECT_TRUE(texts.lines.isEmpty());
    EXPECT_EQ(texts.text, QStringLiteral("TR-35U TR35U2307A0042 already holds this configuration; nothing needs writing."));
    EXPECT_EQ(texts.question, QStringLiteral("Send only the save command to TR-35U TR35U2307A0042?"));

    // Every setting written without reading the radio: nothing to list.
    planned.changes = nullptr;
    // With no comparison made and every setting to be written, there are no lines and the question
    // names every setting.
    planned.everySetting = true;
    planned.radio = QStringLiteral("the radio on COM7");
    texts = WriteConfirmationTextsOf(planned);
    EXPECT_TRUE(texts.lines.isEmpty());
    EXPECT_EQ(texts.question, QStringLiteral("Write every setting to the radio on COM7?"));
}
