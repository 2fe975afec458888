#include "CliProcess.h"
#include "radio/ValueTables.h"

namespace {

quint32 Word32(const QByteArray &bytes, int at)
{
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16)
           | (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}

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
    return QString::asprintf("%.6f", hz / 1e6);
}

// The configuration file a download of `state` must give, less its comment
// line (version, time and path).
QStringList ExpectedFileLines(const sim::RadioState &state)
{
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
    ASSERT_EQ(Run({QStringLiteral("download"), QStringLiteral("--port=7"), QStringLiteral("--output"), file}).exitCode, 0);
    const sim::RadioState before = engine.State();

    QByteArray bytes = ReadBytes(file);
    ASSERT_TRUE(bytes.contains("CALLSIGN=WQZX123\r\n"));
    ASSERT_TRUE(bytes.contains("\r\n2, 461.050000, 461.050000, 12.5\r\n"));
    bytes.replace("CALLSIGN=WQZX123\r\n", "CALLSIGN=kd2xyz\r\n");
    bytes.replace("\r\n2, 461.050000, 461.050000, 12.5\r\n", "\r\n2, 462.550000, 467.550000, 12.5\r\n");
    WriteBytes(file, bytes);
    engine.ClearFrames();

    const Result r = Run({QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("COM 7")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Radio updated with 0 errors.\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Upload Succesful\n\nPlease cycle the power on radio"))) << r.err.toStdString();

    const sim::RadioState after = engine.State();
    // The call sign, the channel table, and the date the radio stamps on
    // every save.
    EXPECT_EQ(ChangedRegisters(before, after), QStringLiteral("rsG"));
    EXPECT_EQ(after.Value('G'), QByteArray("KD2XYZ"));
    QByteArray expectedTable = before.Value('r');
    expectedTable.replace(9, 9, sim::RadioState::ChannelRecord(462550000, 467550000, 1));
    EXPECT_EQ(after.Value('r'), expectedTable);
    EXPECT_EQ(engine.SaveCount(), 1);
}
