/*
 * Exercises export-csv and import-csv on a file that WriteConfigurationFile makes from
 * SampleConfiguration. Export lists only the occupied channels, numbered from 1, either to stdout
 * or to the --output file. Import keeps the file's settings and takes the channels from the CSV. A
 * CSV with a bad line is refused and no output file is written.
 */
#include "CliProcess.h"
#include "app/core/ConfigFileCommands.h"

namespace {
// Records 0 and 2 are set and count is 3, so record 1 is left empty. The export therefore lists
// channels 1 and 3 only.
RadioConfiguration SampleConfiguration()
{
    RadioConfiguration configuration;
    configuration.settings.callSign = QStringLiteral("KD0XYZ");
    configuration.settings.currentChannel = 2;
    ChannelTable table;
    table.records[0] = ChannelRecord{461025000, 461025000, kBandwidthCode12_5};
    table.records[2] = ChannelRecord{462500000, 467500000, kBandwidthCode25};
    table.count = 3;
    configuration.channels = table;
    return configuration;
}
} // namespace

TEST_F(CliProcess, ExportCsvWritesTheChannelsToStdoutOrAFile)
{
    const QString config = WorkFile(QStringLiteral("crew.VexRadioConfig"));
    WriteConfigurationFile(SampleConfiguration(), config);
    const QByteArray expected = "Channel,TX MHz,RX MHz,Bandwidth kHz\r\n"
                                "1,461.025000,461.025000,12.5\r\n"
                                "3,462.500000,467.500000,25\r\n";

    // QProcess is used directly so stdout can be compared as raw bytes, CRLF endings included.
    QProcess process;
    process.start(QStringLiteral(VEXR_CLI), {QStringLiteral("export-csv"), config});
    // Waits up to 60 seconds for the CLI to finish.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), expected);

    const QString csv = WorkFile(QStringLiteral("plan.csv"));
    const Result r = Run({QStringLiteral("export-csv"), config, QStringLiteral("--output"), csv});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(ReadBytes(csv), expected);
}

TEST_F(CliProcess, ImportCsvTakesSettingsFromTheFileAndChannelsFromTheCsv)
{
    const QString config = WorkFile(QStringLiteral("crew.VexRadioConfig"));
    WriteConfigurationFile(SampleConfiguration(), config);
    const QString csv = WorkFile(QStringLiteral("plan.csv"));
    // The CSV uses semicolons between fields and commas as decimal marks. Naming only channel 5
    // gives a table of count 5 whose earlier records hold zero.
    WriteBytes(csv, "\xEF\xBB\xBF" "Channel;TX MHz;RX MHz;Bandwidth kHz\r\n5;450,5;455,5;25\r\n");

    const QString made = WorkFile(QStringLiteral("new.VexRadioConfig"));
    const Result r = Run({QStringLiteral("import-csv"), config, csv, QStringLiteral("--output"), made});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ConfigurationFileRead read = ReadConfigurationPath(made);
    EXPECT_EQ(read.configuration.settings.callSign, SampleConfiguration().settings.callSign);
    const ChannelTable table = read.Table();
    ASSERT_EQ(table.count, 5);
    EXPECT_EQ(table.records[4].txHz, 450500000u);
    EXPECT_EQ(table.records[4].rxHz, 455500000u);
    EXPECT_EQ(table.records[0].txHz, 0u);
}

TEST_F(CliProcess, ImportCsvRefusesABadLineAndWritesNothing)
{
    const QString config = WorkFile(QStringLiteral("crew.VexRadioConfig"));
    WriteConfigurationFile(SampleConfiguration(), config);
    const QString csv = WorkFile(QStringLiteral("plan.csv"));
    WriteBytes(csv, "Channel,TX MHz,RX MHz,Bandwidth kHz\n1,450,450,25\n2,450,450,20\n");

    const QString made = WorkFile(QStringLiteral("new.VexRadioConfig"));
    const Result r = Run({QStringLiteral("import-csv"), config, csv, QStringLiteral("--output"), made});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Line 3:"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(made));

    const Result noOutput = Run({QStringLiteral("import-csv"), config, csv});
    EXPECT_EQ(noOutput.exitCode, 2);
    EXPECT_TRUE(noOutput.err.contains(QStringLiteral("--output"))) << noOutput.err.toStdString();
}
