/*
 * Tests FccFindings, the structured form of the FCC rule check. Each finding carries a code
 * string, a channel (-1 for findings that concern the whole configuration) and its message line.
 * WithChannels starts from a valid call sign and a 15-minute interval, so only the channels decide
 * the findings. Codes and Describe reduce findings to (code, channel) pairs for comparison and
 * readable failure output. Other tests check that FccRuleCheck joins the messages with CRLF, and
 * that progress goes to the status and form logs.
 */
#include "GridTestSupport.h"
#include "channels/FccRuleCheck.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// A configuration with a good call sign and interval and these channels.
RadioConfiguration WithChannels(std::initializer_list<ChannelRecord> records)
{
    RadioConfiguration c;
    c.settings.callSign = QStringLiteral("WQAB123");
    c.settings.callSignInterval = 15;
    ChannelTable table;
    for (const ChannelRecord &record : records)
        table.records[table.count++] = record;
    c.channels = table;
    return c;
}

constexpr quint8 kWide = kBandwidthCode25;
constexpr quint8 kNarrow = kBandwidthCode12_5;

// (code, channel) of each finding, in order.
using CodeList = std::vector<std::pair<QString, int>>;

CodeList Codes(const std::vector<FccFinding> &findings)
{
    CodeList codes;
    for (const FccFinding &f : findings)
        codes.emplace_back(f.code, f.channel);
    return codes;
}

QString Describe(const CodeList &codes)
{
    QStringList parts;
    for (const auto &[code, channel] : codes)
        parts << QStringLiteral("%1@%2").arg(code).arg(channel);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The codes are what scripts test, so their spelling is pinned here.
TEST(FccFindings, EachRuleHasItsStableCodeAndChannel)
{
    // AB1 and a 30-minute interval each break a rule; the next configuration leaves both settings
    // unset, which produces the same two findings.
    RadioConfiguration noCallSign = WithChannels({});
    noCallSign.settings.callSign = QStringLiteral("AB1");
    noCallSign.settings.callSignInterval = 30;
    RadioConfiguration unset = WithChannels({});
    unset.settings.callSign = Setting<QString>();
    unset.settings.callSignInterval = Setting<int>();
    struct Case {
        const char *name;
        RadioConfiguration configuration;
        CodeList expected;
    } cases[] = {
        {"clean", WithChannels({{461025000, 461025000, kNarrow}}), {}},
        {"call sign and interval", noCallSign, {{"call-sign-invalid", -1}, {"call-sign-interval", -1}}},
        {"unset call sign and interval", unset, {{"call-sign-invalid", -1}, {"call-sign-interval", -1}}},
        {"closed bands",
         WithChannels({{461025000, 461025000, kNarrow}, {434000000, 405000000, kNarrow}}),
         {{"tx-illegal", 1}, {"rx-questionable", 1}, {"rx-out-of-range", 1}}},
        {"off raster",
         WithChannels({{460006250, 460012500, kNarrow}, {460012500, 460012500, kWide}}),
         {{"wide-channels", -1}, {"tx-off-raster", 0}, {"tx-off-raster", 1}, {"rx-off-raster", 1}}},
        {"out of range", WithChannels({{0, 0, kNarrow}, {480000000, 300000000, kNarrow}}),
         {{"tx-out-of-range", 1}, {"rx-out-of-range", 1}}},
        {"dummy frequency on channel 0 only", WithChannels({{300000000, 300000000, kNarrow}, {300000000, 300000000, kNarrow}}),
         {{"tx-out-of-range", 1}, {"rx-out-of-range", 1}}},
        // An unknown bandwidth code is judged as 12.5 KHz and not counted wide.
        {"wide count", WithChannels({{461025000, 461025000, kWide}, {461050000, 461050000, 7}, {461075000, 461075000, kWide}}),
         {{"wide-channels", -1}}},
    };
    // The cases fix the order: the wide-channel count first, then call sign and interval, then
    // each channel's findings. A 300 MHz pair gives no range findings on channel 0 but does on
    // channel 1.
    for (const Case &c : cases) {
        const CodeList codes = Codes(FccFindings(c.configuration));
        EXPECT_EQ(codes, c.expected) << c.name << ": " << Describe(codes).toStdString();
    }
}

TEST(FccFindings, TheMessagesAreTheReportsLinesAndTheCountKeepsItsLineEnd)
{
    // Three findings are expected in this order: the wide count, the bad call sign, and channel
    // 1's TX in a closed band.
    RadioConfiguration c = WithChannels({{461025000, 461025000, kWide}, {434000000, 461050000, kNarrow}});
    c.settings.callSign = QStringLiteral("AB1");
    const std::vector<FccFinding> findings = FccFindings(c);
    ASSERT_EQ(findings.size(), 3U);
    EXPECT_EQ(findings[0].message, QStringLiteral("1 channels are set to 25 KHz bandwidth. It is doubtful that this is "
                                                  "permissable in the USA with a standard FCC license."));
    EXPECT_EQ(findings[1].message, QStringLiteral("An invliad FCC Call Sign has been entered: AB1"));
    EXPECT_TRUE(findings[2].message.startsWith(QStringLiteral("Channel 1 transmit frequency ")));
    QStringList lines;
    for (const FccFinding &f : findings)
        lines << f.message;
    // With several findings the report is the messages joined with CRLF and has no line end after
    // the last one.
    EXPECT_EQ(FccRuleCheck(c), lines.join(QStringLiteral("\r\n")));

    // The count alone still ends its line, as the report always did.
    const RadioConfiguration wideOnly = WithChannels({{461025000, 461025000, kWide}});
    EXPECT_EQ(FccRuleCheck(wideOnly), FccFindings(wideOnly).front().message + QStringLiteral("\r\n"));
    // An empty list of findings gives an empty report.
    EXPECT_EQ(FccReportText({}), QString());
}

TEST(FccFindings, TheCheckReportsProgressOnceForTheTypedForm)
{
    LogCapture log;
    // The 300 MHz channel 0 adds one form note, and the status log starts at channel 0 and ends
    // with an empty entry.
    FccFindings(WithChannels({{300000000, 300000000, kNarrow}}));
    EXPECT_EQ(log.form, QStringList{QStringLiteral("NOTE: Ch 0 is set to dummy programming frequency.")});
    ASSERT_FALSE(log.status.isEmpty());
    EXPECT_EQ(log.status.front(), QStringLiteral("Check channel 0"));
    EXPECT_EQ(log.status.back(), QString());
}
