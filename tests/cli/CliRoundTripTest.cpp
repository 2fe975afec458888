/*
 * Runs the command-line tool as a separate process against a simulated radio and checks the round
 * trip. A download must write a configuration file and a listing that mirror the radio's
 * registers. An upload of an edited file must change only the registers behind the edits, on one
 * radio or on several in turn. The helpers build the expected file text straight from the
 * simulator's register values, so the checks follow whatever state the simulator holds.
 */
#include "CliProcess.h"
#include "radio/ValueTables.h"

#include <vector>

namespace {

// Reads the four bytes at `at` as a big-endian unsigned number: bytes 00 00 01 02 give 258.
quint32 Word32(const QByteArray &bytes, int at)
{
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16)
           | (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}

// The first byte of register `letter`, as a value from 0 to 255.
int Byte(const sim::RadioState &state, char letter)
{
    return quint8(state.Value(letter).at(0));
}

QString Latin1(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

QString Mhz(quint32 hz)
{
    // Converts hertz to megahertz with six decimals, the form the file uses: 461025000 gives
    // "461.025000".
    return QString::asprintf("%.6f", hz / 1e6);
}

// The configuration file a download of `state` must give, less its comment
// line (version, time and path).
QStringList ExpectedFileLines(const sim::RadioState &state)
{
    // Each setting line indexes a label table by its register's byte. PROTOCOL counts from 1, so
    // byte 1 picks the first label. FEC is Y for any nonzero byte.
    QStringList lines{
        QStringLiteral("SN=") + Latin1(state.Value('n')),
        QStringLiteral("MODE=") + WorkModeLabels().at(Byte(state, 'i')),
        QStringLiteral("CHANNEL=%1").arg(Byte(state, 'g')),
        QStringLiteral("PROTOCOL=") + ProtocolLabels().at(Byte(state, 'h') - 1),
        QStringLiteral("FEC=") + (Byte(state, 'I') ? QStringLiteral("Y") : QStringLiteral("N")),
        QStringLiteral("OUTPOWER=") + PowerLevelLabels().at(Byte(state, 'd')),
        QStringLiteral("LINKRATE=") + LinkRateLabels().at(Byte(state, 'e')),
        QStringLiteral("UART=") + UartRateLabels().at(Byte(state, 'f')),
        QStringLiteral("CALLSIGN=") + Latin1(state.Value('G')),
        QStringLiteral("CALLSIGNINT=%1").arg(Byte(state, 'H')),
        QStringLiteral("LOWVWARN=") + Latin1(state.Value('w')),
        QStringLiteral("TXVDISABLE=") + Latin1(state.Value('x')),
        QStringLiteral("; Channel Details (Tx, Rx, BW)"),
    };
    const QByteArray table = state.Value('r');
    // Each channel's record sits at c times the record size in register r. The transmit hertz are
    // at +0 and the receive hertz at +4. The bandwidth byte at +8 gives 25.0 when it is 0 and 12.5
    // for anything else.
    for (int c = 0; c < state.ChannelCount(); ++c) {
        const int at = c * sim::kChannelRecordSize;
        lines << QStringLiteral("%1, %2, %3, %4")
                     .arg(c + 1)
                     .arg(Mhz(Word32(table, at)), Mhz(Word32(table, at + 4)),
                          quint8(table[at + 8]) == 0 ? QStringLiteral("25.0") : QStringLiteral("12.5"));
    }
    return lines;
}

} // namespace

TEST_F(CliProcess, DownloadWritesTheRadiosRegistersIntoTheFileAndTheListing)
{
    StartRadio();
    const Result r = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                          QStringLiteral("--output"), QStringLiteral("radio.VexRadioConfig"),
                          QStringLiteral("--listing"), QStringLiteral("radio.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Radio configuration downloaded with 0 errors.\n"));
    // Not a terminal: one progress line per step, on stderr.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Step 18/18: Tavo_GetSupportProtocol\n"))) << r.err.toStdString();

    const QString file = WorkFile(QStringLiteral("radio.VexRadioConfig"));
    QStringList lines = CrLfLines(file);
    ASSERT_GE(lines.size(), 2);
    const QString comment = lines.takeAt(1);
    EXPECT_TRUE(comment.startsWith(QStringLiteral("; Ver: 1."))) << comment.toStdString();
    EXPECT_TRUE(comment.endsWith(QStringLiteral("; ") + file)) << comment.toStdString();
    EXPECT_EQ(lines, ExpectedFileLines(engine.State()));

    const QStringList listing = CrLfLines(WorkFile(QStringLiteral("radio.txt")));
    ASSERT_EQ(listing.size(), 123);
    EXPECT_EQ(listing.at(0), QStringLiteral(" ===== Radio Configuration Listing ====="));
    EXPECT_TRUE(listing.at(4).endsWith(QStringLiteral("SN: TR35U2307A0042")));
    EXPECT_TRUE(listing.at(23).startsWith(QStringLiteral("   000 Tx 461.025,000 = Rx 461.025,000  12.5 KHz")))
        << listing.at(23).toStdString();
}

TEST_F(CliProcess, UploadOfAnEditedFileChangesExactlyTheEditedRegisters)
{
    StartRadio();
    const QString file = WorkFile(QStringLiteral("crew.VexRadioConfig"));
    // --port=7 is the same option written with an equals sign; the upload below takes the form
    // "COM 7".
    ASSERT_EQ(Run({QStringLiteral("download"), QStringLiteral("--port=7"), QStringLiteral("--output"), file}).exitCode, 0);
    const sim::RadioState before = engine.State();

    QByteArray bytes = ReadBytes(file);
    ASSERT_TRUE(bytes.contains("CALLSIGN=WQZX123\r\n"));
    ASSERT_TRUE(bytes.contains("\r\n2, 461.050000, 461.050000, 12.5\r\n"));
    // Lower-cases the call sign and changes channel 2's frequencies. Both strings were asserted
    // present first, so neither replacement can silently miss.
    bytes.replace("CALLSIGN=WQZX123\r\n", "CALLSIGN=kd2xyz\r\n");
    bytes.replace("\r\n2, 461.050000, 461.050000, 12.5\r\n", "\r\n2, 462.550000, 467.550000, 12.5\r\n");
    WriteBytes(file, bytes);
    engine.ClearFrames();

    const Result r = Run({QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("COM 7")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Radio updated with 0 errors.\nRead back: all "))) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral(" values match.\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Upload Succesful\n\nPlease cycle the power on radio"))) << r.err.toStdString();

    const sim::RadioState after = engine.State();
    // The call sign, the channel table, and the date the radio stamps on
    // every save.
    EXPECT_EQ(ChangedRegisters(before, after), QStringLiteral("rsG"));
    // The radio holds the call sign upper-cased, although the file gave it in lower case.
    EXPECT_EQ(after.Value('G'), QByteArray("KD2XYZ"));
    QByteArray expectedTable = before.Value('r');
    // Replaces the nine bytes of channel 2's record, which starts at byte 9. The trailing 1 is a
    // nonzero bandwidth byte, which the file reads as 12.5.
    expectedTable.replace(9, 9, sim::RadioState::ChannelRecord(462550000, 467550000, 1));
    EXPECT_EQ(after.Value('r'), expectedTable);
    // One upload gives exactly one save.
    EXPECT_EQ(engine.SaveCount(), 1);
}

TEST_F(CliProcess, OneRadioReadToAFileIsWrittenIntoOtherRadiosOneAfterTheOther)
{
    StartRadio();
    const QString file = WorkFile(QStringLiteral("fleet.VexRadioConfig"));
    ASSERT_EQ(Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--output"),
                   file})
                  .exitCode,
              0);

    // Two radios that differ from the first in every setting the file holds.
    sim::RadioState other = CleanState();
    // Sets byte 2 in each label-indexed register, channel 0, and a single channel record of 450
    // MHz both ways at 25.0, so every setting must be rewritten to match the source.
    for (char letter : {'d', 'e', 'f', 'h', 'i'})
        other.SetValue(letter, QByteArray(1, 2));
    other.SetValue('g', QByteArray(1, 0));
    other.SetValue('I', QByteArray(1, 0)); // FEC off; any byte but 0 would be on, as the file's
    other.SetValue('G', "N0CALL");
    other.SetValue('H', QByteArray(1, 10));
    other.SetValue('w', "12.0");
    other.SetValue('x', "11.0");
    other.SetValue('r', sim::RadioState::ChannelRecord(450000000, 450000000, 0));
    std::vector<std::unique_ptr<sim::RadioEngine>> fleet;
    std::vector<std::unique_ptr<sim::PtyRunner>> runners;
    // Two more simulated radios, on COM 8 and COM 9; each runner keeps a reference to its engine
    // in `fleet`.
    for (int com : {8, 9}) {
        fleet.push_back(std::make_unique<sim::RadioEngine>(other));
        sim::RunnerOptions options;
        options.comNumber = com;
        runners.push_back(std::make_unique<sim::PtyRunner>(*fleet.back(), options));
        QString error;
        ASSERT_TRUE(runners.back()->Start(&error)) << error.toStdString();
    }

    // The same file is uploaded to each port in turn, each in a separate run.
    for (int com : {8, 9}) {
        const Result r = Run({QStringLiteral("upload"), file, QStringLiteral("--port"), QString::number(com)});
        EXPECT_EQ(r.exitCode, 0) << com << r.err.toStdString();
    }
    const sim::RadioState source = engine.State();
    for (const auto &radio : fleet) {
        const sim::RadioState written = radio->State();
        // Every register the file carries must equal the source radio's register, and each radio
        // must save exactly once.
        for (char letter : {'d', 'e', 'f', 'g', 'h', 'i', 'r', 'w', 'x', 'G', 'H', 'I'})
            EXPECT_EQ(written.Value(letter), source.Value(letter)) << letter;
        EXPECT_EQ(radio->SaveCount(), 1);
    }
    // The runners belong to this test rather than to the fixture, so the test stops them here.
    for (const auto &runner : runners)
        runner->Stop();
}
