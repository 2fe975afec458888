/*
 * Tests ReadPerRadioTable, which turns CSV bytes into a PerRadioTable keyed by serial number or by
 * port. It also tests RowFor, which finds a radio's row, WithRowValues, which lays a row's cells
 * over a full configuration, and RowName. Each test reads a table, checks the errors list, then
 * looks rows up and applies them to the plan from EverySettingKnown, so the expected values mix
 * the row's cells with the plan's own. Refused input is checked by the text of its error, which
 * names the line where there is one.
 */
#include "files/PerRadioTable.h"
#include "EverySettingKnown.h"

#include <gtest/gtest.h>

namespace {

// A fresh plan for each use; values a row leaves alone, such as 115 for LOWVWARN and KD2XYZ for
// the call sign, come from it.
RadioConfiguration Plan()
{
    return EverySettingKnown();
}

} // namespace

TEST(PerRadioTable, ABaseAndTwoRoversFromOnePlan)
{
    // These bytes have a UTF-8 byte-order mark, CRLF endings, semicolons as separators, a blank
    // line, a quoted serial, a decimal comma in 11,8 and a last row shorter than the header. The
    // empty errors list shows all of them are accepted.
    const PerRadioTableReading read = ReadPerRadioTable("\xEF\xBB\xBFSN;Mode;CALLSIGN;LOWVWARN\r\n"
                                                        "10234;Tx Only;kd2abc;\r\n"
                                                        "\r\n"
                                                        "\"10235\";2;;11,8\r\n"
                                                        "10236;Rx Only\r\n");
    ASSERT_TRUE(read.errors.isEmpty()) << read.errors.join(QLatin1Char('\n')).toStdString();
    const PerRadioTable &table = read.table;
    // The first header SN makes the table keyed by serial number; PORT makes it keyed by port, as
    // in RowsByPort.
    EXPECT_TRUE(table.bySerialNumber);
    // The blank line gives no row, so four data lines make three rows.
    ASSERT_EQ(table.rows.size(), 3);

    // In a serial-keyed table the serial finds the row: COM 9 and COM 3 both find rows here, but
    // COM 9 with an unknown serial finds none.
    const PerRadioRow *base = table.RowFor(PortAddress::Com(9), QStringLiteral("10234"));
    ASSERT_NE(base, nullptr);
    const RadioConfiguration b = WithRowValues(Plan(), *base);
    // The text "Tx Only" is matched to work mode 1, while the rover's cell "2" gives 2 directly.
    EXPECT_EQ(b.settings.workMode.Value(), 1);
    // The call sign cell kd2abc comes back upper case.
    EXPECT_EQ(b.settings.callSign.Value(), QStringLiteral("KD2ABC"));
    // Empty cells keep the plan's values.
    EXPECT_EQ(b.settings.lowVoltageWarning.Value(), 115);
    EXPECT_EQ(b.settings.protocol.Value(), 1);

    // Blanks around the serial passed in are ignored by the lookup.
    const PerRadioRow *rover = table.RowFor(PortAddress::Com(3), QStringLiteral(" 10235 "));
    ASSERT_NE(rover, nullptr);
    const RadioConfiguration r = WithRowValues(Plan(), *rover);
    EXPECT_EQ(r.settings.workMode.Value(), 2);
    EXPECT_EQ(r.settings.callSign.Value(), QStringLiteral("KD2XYZ"));
    // The cell 11,8 is read as 11.8 V and stored in tenths, 118.
    EXPECT_EQ(r.settings.lowVoltageWarning.Value(), 118);
    // RowName shows the key column and its value, here SN and the serial without its quotes.
    EXPECT_EQ(RowName(table, *rover), QStringLiteral("SN 10235"));

    EXPECT_EQ(table.RowFor(PortAddress::Com(9), QStringLiteral("99999")), nullptr);
}

TEST(PerRadioTable, RowsByPort)
{
    const PerRadioTableReading read =
        ReadPerRadioTable("PORT,CHANNEL\nCOM 7,3\n8,4\nrfc2217://mast-3:4001,5\ntcp://[fd00::7]:4000,6\n");
    ASSERT_TRUE(read.errors.isEmpty()) << read.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(read.table.bySerialNumber);
    const PerRadioRow *row = read.table.RowFor(PortAddress::Com(8), QStringLiteral("10234"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(WithRowValues(Plan(), *row).settings.currentChannel.Value(), 4);
    EXPECT_EQ(RowName(read.table, *row), QStringLiteral("COM 8"));
    // In a port-keyed table a port with no row finds nothing, whatever serial is given.
    EXPECT_EQ(read.table.RowFor(PortAddress::Com(9), QString()), nullptr);

    // A server's row is found by its address as --port names it, the
    // host's name in any case.
    row = read.table.RowFor(PortAddress::Parse(QStringLiteral("rfc2217://MAST-3:4001"), 256), QString());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(WithRowValues(Plan(), *row).settings.currentChannel.Value(), 5);
    EXPECT_EQ(RowName(read.table, *row), QStringLiteral("rfc2217://mast-3:4001"));
    row = read.table.RowFor(PortAddress::Parse(QStringLiteral("tcp://[fd00::7]:4000"), 256), QString());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(WithRowValues(Plan(), *row).settings.currentChannel.Value(), 6);
    // The same host on another network port is another row.
    EXPECT_EQ(read.table.RowFor(PortAddress::Parse(QStringLiteral("rfc2217://mast-3:4002"), 256), QString()), nullptr);
}

// Each case pairs some bytes with a piece of the error expected. The loop only asks that the
// joined errors contain that piece, so some cases give only the start of the message.
TEST(PerRadioTable, AValueAFileCouldNotHoldIsRefusedWithItsLine)
{
    const struct {
        const char *csv;
        const char *says;
    } cases[] = {
        {"", "The table is empty"},
        {"RADIO,MODE\n1,0\n", "Line 1: the first column must be SN or PORT, not \"RADIO\"."},
        {"SN,MODE,COLOR\n1,0,red\n", "Line 1: column 3 \"COLOR\" is not a setting of a configuration file"},
        {"SN,SN\n1,2\n", "Line 1: column 2 \"SN\" is not a setting"},
        {"SN,MODE,mode\n1,0,1\n", "Line 1: column 3 repeats MODE."},
        {"SN\n1\n", "Line 1: no setting columns after the first."},
        {"SN,OUTPOWER\n1,2\n", "Line 2: OUTPOWER \"2\" could be any of \"1 - Medium (20-watts)\", \"2 - Low (5-watts)\"; write the whole entry."},
        {"SN,MODE\n1,Base\n", "Line 2: MODE \"Base\" is not a value a configuration file can give it."},
        {"SN,CALLSIGNINT\n1,fifteen\n", "Line 2: CALLSIGNINT 'fifteen' is not a whole number."},
        {"SN,LOWVWARN\n1,11.55\n", "Line 2: LOWVWARN '11.55' is not a voltage with at most one decimal."},
        // A cell reads numbers as a file does.
        {"SN,CALLSIGNINT\n1,1 5\n", "Line 2: CALLSIGNINT '1 5' has a space or sign inside the number."},
        {"SN,LOWVWARN\n1,-11.5\n", "Line 2: LOWVWARN '-11.5' is below 0 V."},
        {"SN,CALLSIGNINT\n1,99999999999\n", "Line 2: '99999999999' is too large for CALLSIGNINT (0\u2013255)."},
        {"SN,MODE\n,0\n", "Line 2: no serial number in the first column."},
        {"PORT,MODE\nCOM x,0\n",
         "Line 2: port \"COM x\" is neither a port number from 1 to 256 nor tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"PORT,MODE\n257,0\n", "Line 2: port \"257\" is neither a port number from 1 to 256 nor"},
        {"PORT,MODE\nrfc2217://mast-3:0,0\n",
         "Line 2: port \"rfc2217://mast-3:0\": network port numbers go from 1 to 65535, not 0."},
        {"PORT,MODE\nrfc2217://mast-3:4001,0\ntcp://Mast-3:4001,1\n", "Line 3: a second row for tcp://Mast-3:4001."},
        {"PORT,MODE\n7,0\nCOM7,1\n", "Line 3: a second row for COM 7."},
        {"SN,MODE\n5,0,1\n", "Line 2: 3 fields where the header has 2."},
        {"SN,MODE\n\"5,0\n", "Line 2: a quoted field is not closed."},
        {"SN,MODE\n5,\xFF\n", "Line 2: the text is not UTF-8."},
    };
    for (const auto &c : cases) {
        const PerRadioTableReading read = ReadPerRadioTable(QByteArray(c.csv));
        const QString all = read.errors.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.says))) << c.csv << "\n-> " << all.toStdString();
    }
}

// A cell is typed by a person: the usual words for yes and no, in any case;
// anything else is refused, never read as "off".
TEST(PerRadioTable, FlagCellsTakeTheUsualWordsAndRefuseTheRest)
{
    // Each cell is placed under FEC in a one-row table; fec gives the expected outcome.
    struct Case {
        const char *cell;
        int fec; // 1 on, 0 off, -1 refused
    } cases[] = {
        {"Y", 1}, {"yes", 1}, {"On", 1}, {"1", 1}, {"TRUE", 1},
        {"n", 0}, {"No", 0}, {"off", 0}, {"0", 0}, {"false", 0},
        {"maybe", -1}, {"2", -1}, {"yess", -1}, {"Yes please", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        // GHOST99 serves only as the row's serial, so the error can be checked to name it.
        const PerRadioTableReading read =
            ReadPerRadioTable(QByteArray("SN,FEC\r\nGHOST99,") + c.cell + "\r\n");
        if (c.fec < 0) {
            ASSERT_EQ(read.errors.size(), 1);
            // A refused flag cell gives exactly one error, which names the line and the row as SN
            // GHOST99 before quoting the cell.
            EXPECT_TRUE(read.errors.first().contains(QStringLiteral("SN GHOST99: FEC \"%1\" is neither yes")
                                                         .arg(QString::fromLatin1(c.cell))))
                << read.errors.first().toStdString();
            EXPECT_TRUE(read.errors.first().startsWith(QStringLiteral("Line 2: "))) << read.errors.first().toStdString();
            continue;
        }
        ASSERT_TRUE(read.errors.isEmpty()) << read.errors.join(QLatin1Char('\n')).toStdString();
        const RadioConfiguration own = WithRowValues(Plan(), read.table.rows.first());
        // An accepted word must leave FEC known, and true only for the yes words.
        ASSERT_TRUE(own.settings.fec.IsKnown());
        EXPECT_EQ(own.settings.fec.Value(), c.fec == 1);
    }
}
