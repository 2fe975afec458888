/*
 * Tests the FCC rule check as the window runs it. The local FccRuleCheck overload turns a grid and
 * the edit texts into a RadioConfiguration and calls the global check, so grid parsing, number
 * formatting and the rules are exercised together. Each test runs once for every separator
 * parameter from SeparatorTest. The cases cover the order of findings, the band and raster rules
 * at their edges, the wide-channel headline, and the status progress.
 */
#include "GridTestSupport.h"
#include "SeparatorParam.h"
#include "channels/ChannelConversion.h"
#include "channels/ChannelTexts.h"
#include "channels/FccRuleCheck.h"
#include "util/NumberText.h"

namespace {

// The texts of the window's edits that the check judges.
struct FccFormValues {
    QString callSign;
    QString callSignInterval;
    QString currentChannel;
};

// The check over a grid and edit texts, read as the window reads them.
QString FccRuleCheck(const ChannelGridModel &grid, const FccFormValues &form)
{
    RadioConfiguration c;
    c.settings.callSign = form.callSign;
    // An empty interval leaves the setting unset, which the report shows as 0 minutes; TolerantInt
    // lets 15 minutes count as 15.
    if (!form.callSignInterval.isEmpty())
        c.settings.callSignInterval = TolerantInt(form.callSignInterval, 0);
    // The grid is read with the current number format, the same format the expected frequency
    // texts are built in.
    c.channels = ChannelTableOfGrid(grid, CurrentNumberFormat()).table;
    return ::FccRuleCheck(c);
}

// A valid call sign and interval, so only channel findings appear in the report.
const FccFormValues kGoodForm{QStringLiteral("WQAB123"), QStringLiteral("15"), QStringLiteral("0")};

const char *const kWideHeadline = "%1 channels are set to 25 KHz bandwidth. It is doubtful that this is "
                                  "permissable in the USA with a standard FCC license.";

QString Report(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

class FccRules : public SeparatorTest {
protected:
    // A finding with its frequency (English digit groups) in the format under test.
    static QString Finding(const char *pattern, int channel, const char *hz)
    {
        return QString::fromUtf8(pattern).arg(channel).arg(L(hz));
    }
};

TEST_P(FccRules, CallSignAndIntervalFindingsComeFirstInOrder)
{
    struct Case {
        const char *callSign;
        const char *interval;
        QStringList expected;
    } cases[] = {
        {"WQAB123", "15", {}},
        {" ABCDE ", "10", {}},
        {"WQAB123", "15 minutes", {}},
        {"", "15", {QStringLiteral("An invliad FCC Call Sign has been entered: ")}},
        {"  AB12  ", "15", {QStringLiteral("An invliad FCC Call Sign has been entered:   AB12  ")}},
        {"WQAB123", "9",
         {QStringLiteral("The call sign interval (9-minutes) is probably incorrect. 15-minutes is valid in the USA.")}},
        {"WQAB123", "16",
         {QStringLiteral("The call sign interval (16-minutes) is probably incorrect. 15-minutes is valid in the USA.")}},
        {"AB", "",
         {QStringLiteral("An invliad FCC Call Sign has been entered: AB"),
          QStringLiteral("The call sign interval (0-minutes) is probably incorrect. 15-minutes is valid in the USA.")}},
    };
    // Call signs are echoed exactly as typed, surrounding spaces included, and any interval other
    // than 15 is flagged; the call-sign finding comes before the interval finding.
    for (const Case &c : cases) {
        ChannelGridModel grid;
        // The local overload never reads currentChannel, so it is left empty here.
        const FccFormValues form{QString::fromUtf8(c.callSign), QString::fromUtf8(c.interval), QString()};
        EXPECT_EQ(FccRuleCheck(grid, form), Report(c.expected)) << '"' << c.callSign << "\" " << c.interval;
    }
}

TEST_P(FccRules, OneChannelGivesItsFindingsInOrder)
{
    const char *illegal = "Channel %1 transmit frequency %2 is illegal for use in the USA!";
    const char *questionable = "Channel %1 receive frequency %2 is questionable for use in the USA!";
    const char *txRaster = "Channel %1 transmit frequency %2 is not disvisible by the bandwidth.";
    const char *rxRaster = "Channel %1 receive frequency %2 is not disvisible by the bandwidth.";
    const char *txRange = "Channel %1 transmit frequency %2 is out of range!";
    const char *rxRange = "Channel %1 receive frequency %2 is out of range!";
    struct Case {
        int row;
        const char *tx;
        const char *rx;
        const char *bandwidth;
        QStringList expected;
    } cases[] = {
        {1, "461.025", "461.025", "12.5 KHz", {}},
        {1, "410.0", "461.025", "12.5 KHz", {Finding(illegal, 0, "410,000,000")}},
        {1, "410.0125", "461.025", "12.5 KHz", {Finding(illegal, 0, "410,012,500")}},
        {1, "410.025", "461.025", "12.5 KHz", {}},
        {1, "470.0", "461.025", "12.5 KHz", {}},
        {1, "470.0125", "461.025", "12.5 KHz", {Finding(txRange, 0, "470,012,500")}},
        {1, "433.475", "434.525", "12.5 KHz", {}},
        {1, "433.4875", "434.5125", "12.5 KHz",
         {Finding(illegal, 0, "433,487,500"), Finding(questionable, 0, "434,512,500")}},
        {3, "461.025", "434.0", "12.5 KHz", {Finding(questionable, 2, "434,000,000")}},
        {3, "434.0", "461.025", "12.5 KHz", {Finding(illegal, 2, "434,000,000")}},
        {1, "460.00625", "460.0125", "12.5 KHz", {Finding(txRaster, 0, "460,006,250")}},
        {1, "460.0125", "460.0125", "25.0 KHz",
         {QString::fromUtf8(kWideHeadline).arg(1), Finding(txRaster, 0, "460,012,500"), Finding(rxRaster, 0, "460,012,500")}},
        {1, "460.0125", "460.0125", "12.5 KHz", {}},
        {1, "300", "300", "12.5 KHz", {}},
        {2, "300", "300", "12.5 KHz", {Finding(txRange, 1, "300,000,000"), Finding(rxRange, 1, "300,000,000")}},
        {1, "300", "461.025", "12.5 KHz", {Finding(txRange, 0, "300,000,000")}},
        {1, "", "461.025", "12.5 KHz", {Finding(txRange, 0, "0")}},
        {1, "abc", "KHz", "12.5 KHz", {}},
        {1, "0", "-461", "25 KHz", {}},
        {1, "434.00625", "405.00625", "12.5 KHz",
         {Finding(illegal, 0, "434,006,250"), Finding(questionable, 0, "405,006,250"),
          Finding(txRaster, 0, "434,006,250"), Finding(rxRaster, 0, "405,006,250"),
          Finding(rxRange, 0, "405,006,250")}},
    };
    // Channels in messages count from zero, so row 3 is channel 2. At the edges, TX 410.0125 is
    // illegal while 410.025 is not, and 470.0 is in range while 470.0125 is not. 300 on both sides
    // of row 1 reports nothing, yet row 2 reports both as out of range. An empty TX reports 0 as
    // out of range, while abc, 0 and negative texts report nothing. The last case shows the order:
    // illegal, questionable, TX raster, RX raster, range.
    for (const Case &c : cases) {
        ChannelGridModel grid;
        FillRow(grid, c.row, L(c.tx), L(c.rx), QString::fromUtf8(c.bandwidth));
        LogCapture log;
        EXPECT_EQ(FccRuleCheck(grid, kGoodForm), Report(c.expected)) << c.row << ": " << c.tx << " / " << c.rx;
        // Only row 1 with 300 on both sides writes the form note about the dummy frequency.
        const bool dummy = c.row == 1 && QByteArray(c.tx) == "300" && QByteArray(c.rx) == "300";
        EXPECT_EQ(log.form, dummy ? QStringList{QStringLiteral("NOTE: Ch 0 is set to dummy programming frequency.")}
                                  : QStringList())
            << c.row << ": " << c.tx;
    }
}

TEST_P(FccRules, RowsComeInAscendingOrderAfterTheFormFindings)
{
    ChannelGridModel grid;
    // The rows are filled out of order, yet the report lists channel 9 before channel 199, both
    // after the call-sign finding.
    FillRow(grid, 200, L("480"), L("461.025"));
    FillRow(grid, 10, L("470.0125"), L("461.025"));
    const QString report = FccRuleCheck(grid, {QString(), QStringLiteral("15"), QString()});
    EXPECT_EQ(report, Report({QStringLiteral("An invliad FCC Call Sign has been entered: "),
                              Finding("Channel %1 transmit frequency %2 is out of range!", 9, "470,012,500"),
                              Finding("Channel %1 transmit frequency %2 is out of range!", 199, "480,000,000")}));
}

TEST_P(FccRules, WideChannelsHeadTheReportWithALineEnd)
{
    ChannelGridModel grid;
    // Rows 1, 2 and 5 count as wide, since 25.0 KHz, 2 and a space before 25 KHz all read as wide,
    // while 12.5 KHz does not; that gives the headline's count of 3.
    FillRow(grid, 1, L("461.025"), L("461.025"), QStringLiteral("25.0 KHz"));
    FillRow(grid, 2, L("461.050"), L("461.050"), QStringLiteral("2"));
    FillRow(grid, 5, L("461.100"), L("461.100"), QStringLiteral(" 25 KHz"));
    FillRow(grid, 6, L("461.150"), L("461.150"), QStringLiteral("12.5 KHz"));
    FillRow(grid, 7, QString(), QString(), QStringLiteral("25 KHz")); // blank row: not counted
    const QString headline = QString::fromUtf8(kWideHeadline).arg(3);
    // When nothing follows, the headline keeps its CRLF; when another finding follows, that CRLF
    // is the only separator and is not doubled.
    EXPECT_EQ(FccRuleCheck(grid, kGoodForm), headline + QStringLiteral("\r\n"));
    EXPECT_EQ(FccRuleCheck(grid, {QStringLiteral("AB"), QStringLiteral("15"), QString()}),
              headline + QStringLiteral("\r\nAn invliad FCC Call Sign has been entered: AB"));
}

TEST_P(FccRules, TheStatusLineNamesEachChannelAndEndsEmpty)
{
    ChannelGridModel grid;
    LogCapture log;
    FccRuleCheck(grid, kGoodForm);
    // An empty grid still checks all 200 channels, one status entry each, plus a final empty
    // entry, for 201 in all.
    ASSERT_EQ(log.status.size(), 201);
    EXPECT_EQ(log.status.first(), QStringLiteral("Check channel 0"));
    EXPECT_EQ(log.status.at(199), QStringLiteral("Check channel 199"));
    EXPECT_EQ(log.status.last(), QString());
}

TEST_P(FccRules, ExcludedBandsIncludeTheirEnds)
{
    struct Case {
        double hz;
        bool allowed;
    } cases[] = {
        {0, true},           {399887499, true},  {399887500, false}, {405000000, false},
        {410012500, false},  {410012501, true},  {433487499, true},  {433487500, false},
        {434512500, false},  {434512501, true},  {461025000, true},  {-405000000, true},
    };
    // Each listed band edge is refused while one hertz outside it passes, so the closed bands
    // include both ends; 0 and negative values are allowed.
    for (const Case &c : cases)
        EXPECT_EQ(IsAllowedUsaFrequency(c.hz), c.allowed) << c.hz;
}

TEST_P(FccRules, TheChannelStepFollowsTheBandwidthText)
{
    struct Case {
        const char *bandwidth;
        double hz;
        bool off;
    } cases[] = {
        {"12.5 KHz", 460012500, false}, {"", 460012500, false},       {"25.0 KHz", 460012500, true},
        {" 25 KHz", 460012500, true},   {"25 KHz", 460025000, false}, {"12.5 KHz", 460006250, true},
        {"12.5 KHz", 460012501, false}, {"12.5 KHz", 460012502, true}, {"12.5 KHz", 460012499, true},
        {"12.5 KHz", 0, false},         {"12.5 KHz", -460006250, false},
    };
    // The raster is 25 kHz when the text reads as wide and 12.5 kHz otherwise, an empty text
    // included, so 460,012,500 is off only for wide. 460,012,501 counts as on the raster, while
    // 460,012,499 and 460,012,502 do not; 0 and negative values are never off.
    for (const Case &c : cases)
        EXPECT_EQ(IsOffChannelRaster(IsWideBandwidthText(QString::fromUtf8(c.bandwidth)), c.hz), c.off) << c.bandwidth << ' ' << c.hz;
}

INSTANTIATE_SEPARATOR_TESTS(FccRules);
