/*
 * Checks sim::RadioState on its own: the default registers, the key=value text that ToText writes
 * and ApplyText reads, and the Load and Dump file wrappers around that text. Values are read back
 * by register letter, and channel tables are compared as packed 9-byte records. The text tests
 * check that round trips keep every byte and that a partial text touches only the keys it names.
 * They also check that ch lines replace the whole table, and that a bad line leaves the state
 * unchanged while the error names the line.
 */
#include "SimTesting.h"
#include "sim/RadioEngine.h"
#include "sim/RadioState.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using hand::Hex;

// Defaults must look like a real radio: identity strings set, a 410–470 MHz range, and at least
// three channels lying inside it.
TEST(RadioStateDefaults, AreAPlausibleRadio)
{
    const sim::RadioState s = sim::RadioState::Defaults();
    EXPECT_FALSE(s.Value('k').isEmpty());
    EXPECT_FALSE(s.Value('l').isEmpty());
    EXPECT_FALSE(s.Value('m').isEmpty());
    EXPECT_FALSE(s.Value('n').isEmpty());
    EXPECT_EQ(s.Value('p'), "410.000");
    EXPECT_EQ(s.Value('o'), "470.000");
    EXPECT_GE(s.ChannelCount(), 3);
    EXPECT_EQ(s.Value('r').size() % 9, 0);
    // Every channel inside the range, bandwidth 0 or 1.
    const QByteArray table = s.Value('r');
    for (int at = 0; at < table.size(); at += 9) {
        for (int f = 0; f < 2; ++f) {
            // Each 9-byte record holds two big-endian 32-bit frequencies in hertz at offsets 0 and
            // 4, then a bandwidth byte at offset 8.
            const quint32 hz = (quint32(quint8(table[at + 4 * f])) << 24) | (quint32(quint8(table[at + 4 * f + 1])) << 16)
                               | (quint32(quint8(table[at + 4 * f + 2])) << 8) | quint8(table[at + 4 * f + 3]);
            EXPECT_GE(hz, 410000000u);
            EXPECT_LE(hz, 470000000u);
        }
        EXPECT_LE(quint8(table[at + 8]), 1);
    }
    // Call-sign interval within 10-15 minutes, voltages as the radio writes them.
    EXPECT_EQ(s.Value('H'), Hex("0F"));
    EXPECT_EQ(s.Value('w'), "11.5");
    EXPECT_EQ(s.Value('x'), "10.5");
}

// Control and high bytes, a backslash, a NUL, a leading blank and an empty value must all survive
// ToText and ApplyText unchanged.
TEST(RadioStateText, RoundTripKeepsEveryByte)
{
    sim::RadioState s = sim::RadioState::Defaults();
    // sizeof counts the terminating NUL, hence the −1 below; the embedded NUL stays because the
    // length is passed explicitly.
    static const char model[] = "back\\slash \x01\xFF\x7F and  blanks \x00 NUL";
    s.SetValue('k', QByteArray(model, sizeof model - 1));
    s.SetValue('x', " 9.5");
    s.SetValue('G', "");
    s.SetValue('r', hand::Channel(450125000, 455125000, 1) + hand::Channel(0, 4294967295u, 2));

    // Starting from a default-constructed state rather than Defaults() makes the equality below
    // rest on the text, not on values already present.
    sim::RadioState back = sim::RadioState();
    QString error;
    ASSERT_TRUE(back.ApplyText(s.ToText(), &error)) << qPrintable(error);
    EXPECT_EQ(back, s);
}

// In the text, a backslash is doubled and byte 0x01 is written as \x01. Byte registers print in
// decimal, and each channel gets its own ch line.
TEST(RadioStateText, FormatIsReadable)
{
    sim::RadioState s = sim::RadioState::Defaults();
    s.SetValue('k', QByteArray("a\\b\x01", 4));
    s.SetValue('r', hand::Channel(450125000, 455125000, 1));
    const QString text = s.ToText();
    EXPECT_TRUE(text.contains(QLatin1String("\nmodel=a\\\\b\\x01\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QLatin1String("\npower=0\n")));
    // The default two-byte protocols register prints as one decimal number.
    EXPECT_TRUE(text.contains(QLatin1String("\nprotocols=1023\n")));
    EXPECT_TRUE(text.contains(QLatin1String("\nch=450125000 455125000 1\n")));
    EXPECT_EQ(text.count(QLatin1String("\nch=")), 1);
}

// Blank lines, # comments and CRLF endings are skipped, values keep their surrounding blanks, and
// registers the text leaves out keep their earlier values.
TEST(RadioStateText, PartialFilesChangeOnlyWhatTheyName)
{
    sim::RadioState s = sim::RadioState::Defaults();
    const sim::RadioState before = s;
    QString error;
    ASSERT_TRUE(s.ApplyText(QStringLiteral("# a comment\r\n\r\npower=2\r\nmodel=  Spaced  \r\n"), &error));
    EXPECT_EQ(s.Value('d'), Hex("02"));
    EXPECT_EQ(s.Value('k'), "  Spaced  ");
    EXPECT_EQ(s.Value('r'), before.Value('r'));
    EXPECT_EQ(s.Value('n'), before.Value('n'));
}

// ch lines rebuild the table from themselves alone, and a bare ch= clears it; ToText then writes
// the empty table as a bare ch= line.
TEST(RadioStateText, ChannelLinesReplaceTheWholeTable)
{
    sim::RadioState s = sim::RadioState::Defaults();
    QString error;
    ASSERT_TRUE(s.ApplyText(QStringLiteral("ch=450125000 455125000 1\nch=461025000 461025000 0\n"), &error));
    EXPECT_EQ(s.Value('r'), hand::Channel(450125000, 455125000, 1) + hand::Channel(461025000, 461025000, 0));
    ASSERT_TRUE(s.ApplyText(QStringLiteral("ch=\n"), &error));
    EXPECT_TRUE(s.Value('r').isEmpty());
    EXPECT_TRUE(s.ToText().contains(QLatin1String("\nch=\n")));
}

// Each bad text fails with an error starting with the offending line number, and the state must
// still equal Defaults. So in "power=1\nvolume=3", the good first line must not be applied either.
TEST(RadioStateText, ErrorsNameTheLineAndChangeNothing)
{
    const struct {
        const char *text;
        const char *line;
    } cases[] = {
        {"power=1\nvolume=3\n", "line 2"},
        {"power=256\n", "line 1"},
        {"power=-1\n", "line 1"},
        {"protocols=65536\n", "line 1"},
        {"power\n", "line 1"},
        {"\n\nch=1 2\n", "line 3"},
        {"ch=1 2 3 4\n", "line 1"},
        {"ch=4294967296 1 0\n", "line 1"},
        {"model=bad\\q\n", "line 1"},
        {"model=cut\\x4\n", "line 1"},
        {"channels=1\n", "line 1"},
    };
    for (const auto &c : cases) {
        sim::RadioState s = sim::RadioState::Defaults();
        QString error;
        EXPECT_FALSE(s.ApplyText(QLatin1String(c.text), &error)) << c.text;
        EXPECT_TRUE(error.startsWith(QLatin1String(c.line))) << c.text << " -> " << qPrintable(error);
        EXPECT_EQ(s, sim::RadioState::Defaults()) << c.text;
    }
    QString text;
    for (int i = 0; i < 201; ++i)
        text += QStringLiteral("ch=450000000 450000000 1\n");
    sim::RadioState s;
    QString error;
    EXPECT_FALSE(s.ApplyText(text, &error));
    EXPECT_TRUE(error.startsWith(QLatin1String("line 201"))) << qPrintable(error);
}

TEST(RadioStateFile, DumpOfAWrittenRadioLoadsBackTheSame)
{
    sim::EngineOptions options;
    // Turning off requireProgrammingMode lets the writes below go through without a login.
    options.requireProgrammingMode = false;
    sim::RadioEngine radio(sim::RadioState::Defaults(), options);
    radio.Receive(hand::WriteRequest('H', "N0CALL-TEST"));
    radio.Receive(hand::WriteRequest('q', hand::Channel(412000000, 412000000, 0)));
    // Write code 'w' lands in the register read as 'x', which is why 'x' is checked after loading.
    radio.Receive(hand::WriteRequest('w', " 9.5"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("radio.state"));
    QString error;
    ASSERT_TRUE(radio.State().Dump(path, &error)) << qPrintable(error);

    sim::RadioState loaded;
    ASSERT_TRUE(loaded.Load(path, &error)) << qPrintable(error);
    EXPECT_EQ(loaded, radio.State());
    EXPECT_EQ(loaded.Value('G'), "N0CALL-TEST");
    EXPECT_EQ(loaded.Value('x'), " 9.5");
    EXPECT_EQ(loaded.ChannelCount(), 1);
}

// A missing file is reported by name and leaves the state as it was, and a dump into a missing
// folder fails with a message. A parse error in a loaded file is reported with its line.
TEST(RadioStateFile, MissingFileAndUnwritablePlaceAreErrors)
{
    QTemporaryDir dir;
    sim::RadioState s = sim::RadioState::Defaults();
    QString error;
    EXPECT_FALSE(s.Load(dir.filePath(QStringLiteral("absent.state")), &error));
    EXPECT_TRUE(error.contains(QLatin1String("absent.state")));
    EXPECT_EQ(s, sim::RadioState::Defaults());
    error.clear();
    EXPECT_FALSE(s.Dump(dir.filePath(QStringLiteral("no/such/folder/x.state")), &error));
    EXPECT_FALSE(error.isEmpty());

    QFile bad(dir.filePath(QStringLiteral("bad.state")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("power=1\nfec=maybe\n");
    bad.close();
    EXPECT_FALSE(s.Load(bad.fileName(), &error));
    EXPECT_TRUE(error.contains(QLatin1String("line 2"))) << qPrintable(error);
}
