// The window compared with a radio: which fields show, as what, whether the
// radio's value can be taken, and what taking it leaves in the window.
#include "app/core/RadioComparison.h"

#include "EverySettingKnown.h"
#include "SeparatorParam.h"
#include "app/core/FormConfiguration.h"
#include "app/core/FormModel.h"
#include "app/core/FormSettingFields.h"
#include "channels/ChannelTexts.h"

#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

// This is how both the window and a download show output power 0, which Radio() sets.
const QString kHighPower = QStringLiteral("0 - High (35-watts)");

// A radio as a clean read gives it: every setting known, three channels.
RadioConfiguration Radio()
{
    // Starts from a configuration with every setting known, then sets the fields the cases compare
    // against.
    RadioConfiguration c = EverySettingKnown();
    c.identity.serialNumber = QStringLiteral("TR35U2307A0042");
    c.settings.outputPower = 0;
    c.settings.callSign = QStringLiteral("WQZX123");
    ChannelTable table;
    // Three records fill grid rows 1 to 3 and are named CH 000 to CH 002. The third has its Tx and
    // Rx apart.
    table.count = 3;
    table.records[0] = ChannelRecord{461025000, 461025000, kBandwidthCode12_5};
    table.records[1] = ChannelRecord{461050000, 461050000, kBandwidthCode25};
    table.records[2] = ChannelRecord{450125000, 455125000, kBandwidthCode12_5};
    c.channels = table;
    return c;
}

void InBridgeMode(RadioConfiguration &c)
{
    // Sets mode 4, shown as 4 - Network Bridge / Repeater, and a value for every bridge field.
    c.settings.workMode = 4;
    WithEveryBridgeValue(c);
}

// A row as a case expects it: the reason for an untakeable value is
// checked by its start.
struct Row {
    const char *field;
    QString window;
    QString radio;
    // Empty means the row must be takeable; otherwise the reason must start with this text.
    const char *untakeableStart = "";
};

struct Case {
    const char *name;
    // Applied to the radio before the window shows it, then to each side.
    std::function<void(RadioConfiguration &)> both;
    std::function<void(FormModel &)> window;
    std::function<void(RadioConfiguration &)> radio;
    // The rows in the order Compare must give them.
    QList<Row> rows;
    // What still differs once everything that can be taken was taken.
    QStringList left;
};

struct GridCell {
    int row;
    int column;
};

// Maps a channel field name to its grid cell, since grid row 1 holds channel 000. For example, CH
// 002 BW becomes row 3, bandwidth column. Setting names such as MODE give nullopt.
std::optional<GridCell> CellOfField(const QString &field)
{
    static const QRegularExpression name(QStringLiteral("^CH ([0-9]{3}) (TX|RX|BW)$"));
    const QRegularExpressionMatch m = name.match(field);
    if (!m.hasMatch())
        return std::nullopt;
    const QString which = m.captured(2);
    // Any suffix other than TX or RX is BW, because the pattern admits only those three.
    return GridCell{m.captured(1).toInt() + 1, which == QLatin1String("TX")   ? ChannelGridModel::kTxColumn
                                               : which == QLatin1String("RX") ? ChannelGridModel::kRxColumn
                                                                             : ChannelGridModel::kBandwidthColumn};
}

QStringList Fields(const QList<ComparisonRow> &rows)
{
    QStringList fields;
    for (const ComparisonRow &row : rows)
        fields << row.field;
    return fields;
}

// Lists every row index, so Take is asked to take everything.
QList<int> AllRows(const RadioComparison &comparison)
{
    QList<int> rows;
    for (int i = 0; i < comparison.Rows().size(); ++i)
        rows << i;
    return rows;
}

class RadioComparisonTest : public SeparatorTest {};

TEST_P(RadioComparisonTest, RowsAndWhatTakingTheRadiosValuesLeaves)
{
    // A generic lambda, so one no-op fits both the FormModel and the RadioConfiguration slots.
    const auto none = [](auto &) {};
    const QList<Case> cases = {
        {"the same configuration", none, none, none, {}, {}},
        {"one value of each kind typed in the window", none,
         [](FormModel &f) {
             f.RadioMode.SetIndex(2);
             f.CurrentChannel.SetText(QStringLiteral("7"));
             f.Fec.SetValue(true);
             f.CallSign.SetText(QStringLiteral("N0CALL"));
             f.LowVoltageWarning.SetText(L("11.0"));
         },
         none,
         {{"MODE", QStringLiteral("2 - Rx Only"), QStringLiteral("0 - Transceiver (Tx & Rx)")},
          {"CHANNEL", QStringLiteral("7"), QStringLiteral("0")},
          {"FEC", QStringLiteral("Y"), QStringLiteral("N")},
          {"CALLSIGN", QStringLiteral("N0CALL"), QStringLiteral("WQZX123")},
          {"LOWVWARN", QStringLiteral("11.0"), QStringLiteral("11.5")}},
         {}},
        {"an empty number or voltage is the value it stands for", none,
         [](FormModel &f) {
             // An empty interval reads as 15. The blank disable voltage matches the radio, so only
             // the interval, changed on the radio to 20, shows a row.
             f.CallSignInterval.SetText(QString());
             f.TxDisableVoltage.SetText(QStringLiteral(" "));
         },
         [](RadioConfiguration &c) { c.settings.callSignInterval = 20; },
         {{"CALLSIGNINT", QStringLiteral("15"), QStringLiteral("20")}},
         {}},
        {"a text no command could take shows as typed", none,
         [](FormModel &f) { f.CurrentChannel.SetText(QStringLiteral("abc\t")); },
         none,
         {{"CHANNEL", QStringLiteral("(not valid: abc\\x09)"), QStringLiteral("0")}},
         {}},
        {"channel cells typed in the window", none,
         [](FormModel &f) {
             // Grid row 2 is channel 001 and row 3 is channel 002, and 462.5 shows with six
             // decimals.
             f.Grid.SetCell(2, ChannelGridModel::kTxColumn, L("462.5"));
             f.Grid.SetCell(3, ChannelGridModel::kBandwidthColumn, kBandwidth25Text);
         },
         none,
         {{"CH 001 TX", QStringLiteral("462.500000"), QStringLiteral("461.050000")},
          {"CH 002 BW", QStringLiteral("25.0"), QStringLiteral("12.5")}},
         {}},
        {"a channel only the window has", none,
         [](FormModel &f) { f.Grid.SetRowTexts(10, {L("451"), L("452"), kBandwidth125Text}); },
         none,
         {{"CH 009 TX", QStringLiteral("451.000000"), QStringLiteral("0.000000")},
          {"CH 009 RX", QStringLiteral("452.000000"), QStringLiteral("0.000000")},
          {"CH 009 BW", QStringLiteral("12.5"), QStringLiteral("(none)"), "The radio's channel is empty"}},
         {}},
        {"a channel only the radio has", none,
         [](FormModel &f) { f.Grid.EmptyRow(3); },
         none,
         {{"CH 002 TX", QStringLiteral("0.000000"), QStringLiteral("450.125000")},
          {"CH 002 RX", QStringLiteral("0.000000"), QStringLiteral("455.125000")},
          {"CH 002 BW", QStringLiteral("(none)"), QStringLiteral("12.5"), "The window's channel is empty"}},
         {}},
        {"a value the radio sent that the program does not know", none, none,
         [](RadioConfiguration &c) { c.settings.outputPower = Setting<int>::Unreadable(QStringLiteral("7")); },
         {{"OUTPOWER", kHighPower, QStringLiteral("(unreadable: 7)"), "The radio's value is not one"}},
         {QStringLiteral("OUTPOWER")}},
        {"passwords are compared but never shown or taken", InBridgeMode,
         [](FormModel &f) { f.Password.SetText(QStringLiteral("other")); },
         none,
         {{"NETPASSWORD", QStringLiteral("(hidden)"), QStringLiteral("(hidden)"), "Passwords are never shown"}},
         {QStringLiteral("NETPASSWORD")}},
        {"bridge values the window does not show wait for the mode", none, none, InBridgeMode,
         {{"MODE", QStringLiteral("0 - Transceiver (Tx & Rx)"), QStringLiteral("4 - Network Bridge / Repeater")},
          {"NETTYPE", QStringLiteral("(none)"), QStringLiteral("1 - NTRIP"), "The window has the network bridge only"},
          {"NETPORT", QStringLiteral("(none)"), QStringLiteral("2101"), "The window has the network bridge only"},
          {"NETADDRESS", QStringLiteral("(none)"), QStringLiteral("192.0.2.10"), "The window has the network bridge only"},
          {"NETMOUNT", QStringLiteral("(none)"), QStringLiteral("RTCM3_NEAR"), "The window has the network bridge only"},
          {"NETUSER", QStringLiteral("(none)"), QStringLiteral("surveyor"), "The window has the network bridge only"},
          {"NETAPN", QStringLiteral("(none)"), QStringLiteral("internet"), "The window has the network bridge only"},
          {"NETAGENT", QStringLiteral("(none)"), QStringLiteral("NTRIP TavoClient"),
           "The window has the network bridge only"}},
         {}},
        {"a bridge the radio does not use counts while the window shows it", InBridgeMode, none,
         [](RadioConfiguration &c) {
             // The radio leaves bridge mode, but its APN still differs. The window, set up in
             // bridge mode, still compares the APN row.
             c.settings.workMode = 0;
             c.network.apn = QStringLiteral("fast.t-mobile.com");
         },
         {{"MODE", QStringLiteral("4 - Network Bridge / Repeater"), QStringLiteral("0 - Transceiver (Tx & Rx)")},
          {"NETAPN", QStringLiteral("internet"), QStringLiteral("fast.t-mobile.com")}},
         {}},
        {"the identity is not compared", none,
         [](FormModel &f) { f.DeviceInfo.SetCell(InfoGridModel::SerialRow, 1, QStringLiteral("OTHER")); },
         [](RadioConfiguration &c) { c.identity.firmware = QStringLiteral("V9"); },
         {},
         {}},
    };
    // Order matters here. both edits the radio before the window shows it, so window and radio
    // start equal, and only then does each side get its own edit.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RadioConfiguration radio = Radio();
        c.both(radio);
        FormModel window;
        ShowConfiguration(window, radio);
        c.window(window);
        c.radio(radio);

        RadioComparison comparison(radio);
        comparison.Compare(window);
        QStringList fields;
        for (const Row &row : c.rows)
            fields << QString::fromLatin1(row.field);
        // ASSERT stops the case if the field list differs, since the per-row checks index by
        // position.
        ASSERT_EQ(Fields(comparison.Rows()), fields);
        for (qsizetype i = 0; i < c.rows.size(); ++i) {
            const ComparisonRow &got = comparison.Rows().at(i);
            const Row &want = c.rows.at(i);
            SCOPED_TRACE(want.field);
            EXPECT_EQ(got.window, want.window);
            EXPECT_EQ(got.radio, want.radio);
            // An empty untakeableStart asks for a takeable row, and the reason text is printed on
            // failure.
            if (*want.untakeableStart == '\0') {
                EXPECT_TRUE(got.Takeable()) << got.untakeable.toStdString();
            } else {
                EXPECT_TRUE(got.untakeable.startsWith(QString::fromLatin1(want.untakeableStart)))
                    << got.untakeable.toStdString();
            }
        }

        // Taking the radio's values, round after round while any can be
        // taken, leaves each field as a download of the radio shows it.
        FormModel downloaded;
        // A second form, filled from the radio as a download would fill it, is the reference for
        // how taken values must look.
        ShowConfiguration(downloaded, radio);
        // Three rounds are run because taking MODE can make the bridge rows takeable only at the
        // next Compare. The case without a bridge in the window, for example, takes MODE first and
        // then the seven NET rows.
        for (int round = 0; round < 3; ++round) {
            const QList<ComparisonRow> before = comparison.Rows();
            int takeable = 0;
            for (const ComparisonRow &row : before)
                takeable += row.Takeable() ? 1 : 0;
            // The -1 and 9999 lie outside the rows and must be ignored, so the count returned
            // equals the takeable rows alone.
            EXPECT_EQ(comparison.Take(window, AllRows(comparison) << -1 << 9999), takeable);
            for (const ComparisonRow &row : before) {
                if (!row.Takeable())
                    continue;
                // A taken setting must match how a download shows it, and channel fields are
                // checked cell by cell. Any other taken name is a failure.
                if (const SettingRow *setting = SettingRowByFileKey(row.field)) {
                    EXPECT_EQ(ValueOfField(FormFieldOf(window, setting->id)),
                              ValueOfField(FormFieldOf(downloaded, setting->id)))
                        << row.field.toStdString();
                } else if (const std::optional<GridCell> cell = CellOfField(row.field)) {
                    EXPECT_EQ(window.Grid.Cell(cell->row, cell->column),
                              downloaded.Grid.Cell(cell->row, cell->column))
                        << row.field.toStdString();
                } else {
                    ADD_FAILURE() << "taken but not in the window: " << row.field.toStdString();
                }
            }
            // Compare again so the next round and the final check see what is still different.
            comparison.Compare(window);
        }
        // After all rounds, only untakeable differences remain, such as an unreadable value or a
        // password.
        EXPECT_EQ(Fields(comparison.Rows()), c.left);
    }
}

INSTANTIATE_SEPARATOR_TESTS(RadioComparisonTest);

TEST(RadioComparison, AChannelTableThatCouldNotBeReadIsNeverTaken)
{
    RadioConfiguration radio = Radio();
    FormModel window;
    ShowConfiguration(window, radio);
    // An unreadable channel table replaces the three channels after the window has been filled
    // from them.
    radio.channels = Setting<ChannelTable>::Unreadable(QStringLiteral("0102"));
    RadioComparison comparison(radio);
    comparison.Compare(window);
    // Every channel gets three rows, all showing the unreadable text and none takeable.
    ASSERT_EQ(comparison.Rows().size(), 3 * kChannelCount);
    EXPECT_EQ(comparison.Rows().first().field, QStringLiteral("CH 000 TX"));
    EXPECT_EQ(comparison.Rows().first().window, QStringLiteral("461.025000"));
    for (const ComparisonRow &row : comparison.Rows()) {
        EXPECT_EQ(row.radio, QStringLiteral("(unreadable: 0102)"));
        EXPECT_FALSE(row.Takeable());
    }
    const QString before = window.Grid.Cell(1, ChannelGridModel::kTxColumn);
    // Take returns 0 and leaves the window's first Tx cell as it was.
    EXPECT_EQ(comparison.Take(window, AllRows(comparison)), 0);
    EXPECT_EQ(window.Grid.Cell(1, ChannelGridModel::kTxColumn), before);
}

TEST(RadioComparison, OnlyAReadWithoutErrorsIsCompared)
{
    struct Ending {
        RunKind kind;
        RunEnding ending;
        bool comparable;
        QString notCompared;
    };
    // Only a download that ended Done is comparable. DoneWithErrors gives a sentence with the
    // error count, and every other ending, uploads included, gives none.
    const QList<Ending> endings = {
        {RunKind::Download, RunEnding::Done, true, QString()},
        {RunKind::Download, RunEnding::DoneWithErrors, false,
         QStringLiteral("Nothing was compared: the radio was read with 2 errors.")},
        {RunKind::Download, RunEnding::Stopped, false, QString()},
        {RunKind::Download, RunEnding::NoAnswer, false, QString()},
        {RunKind::Download, RunEnding::Busy, false, QString()},
        {RunKind::Upload, RunEnding::Done, false, QString()},
    };
    for (const Ending &e : endings) {
        RunOutcome o;
        o.kind = e.kind;
        o.ending = e.ending;
        o.errors = 2;
        // Names the ending in failure messages.
        SCOPED_TRACE(ResultWord(o).toStdString());
        EXPECT_EQ(RadioComparison::Comparable(o), e.comparable);
        EXPECT_EQ(RadioComparison::NotComparedSentence(o), e.notCompared);
    }
}

TEST(RadioComparison, TheSentenceCountsTheFields)
{
    RadioConfiguration radio = Radio();
    FormModel window;
    ShowConfiguration(window, radio);
    RadioComparison comparison(radio);
    comparison.Compare(window);
    // Identical sides give the fixed same-configuration text. Otherwise the sentence names the
    // count of differing fields, singular for one.
    EXPECT_EQ(comparison.Sentence(QStringLiteral("COM3")), RadioComparison::SameConfigurationText());
    window.CallSign.SetText(QStringLiteral("N0CALL"));
    comparison.Compare(window);
    EXPECT_EQ(comparison.Sentence(QStringLiteral("COM3")),
              QStringLiteral("The window and the radio on COM3 differ in 1 field."));
    window.Fec.SetValue(true);
    comparison.Compare(window);
    EXPECT_EQ(comparison.Sentence(QStringLiteral("COM3")),
              QStringLiteral("The window and the radio on COM3 differ in 2 fields."));
}

} // namespace
