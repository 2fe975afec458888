// How a run ends, as a script meets it: for each way a download or upload
// can end, the closing line on stdout, the exit status, the JSON document
// and the fleet table's row say the same, and no run that did not save
// claims to have downloaded or updated anything.
#include "CliProcess.h"
#include "sim/Faults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <csignal>

namespace {
// A complete configuration: every setting an upload writes, plus two channel records. Upload cases
// send it as is, and the "outside" case edits one record of it.
const QByteArray kClean = "MODE=0\r\nCHANNEL=0\r\nPROTOCOL=1\r\nFEC=N\r\nOUTPOWER=2\r\nLINKRATE=9600\r\n"
                          "UART=115200\r\nCALLSIGN=KD2XYZ\r\nCALLSIGNINT=15\r\nLOWVWARN=11.5\r\nTXVDISABLE=10.5\r\n"
                          "1, 461.025, 461.025, 12.5\r\n2, 464.500, 469.500, 12.5\r\n";
// What the user's file holds before each download. Any download that does not save must leave
// these exact bytes behind.
const QByteArray kOldFile = "SN=KEEP-ME\r\nCALLSIGN=OLD\r\n";
// No device stands behind this number.
constexpr int kAbsent = 150;

// Parses a fault spec for a case. A text that fails to parse records a non-fatal test failure with
// the parser's message, but the spec is still returned, so the remaining checks still run.
sim::FaultSpec Fault(const char *text)
{
    sim::FaultSpec spec;
    QString error;
    EXPECT_TRUE(sim::FaultSpec::Parse(QString::fromLatin1(text), spec, &error)) << error.toStdString();
    return spec;
}
} // namespace

class CliEndings : public CliProcess {
protected:
    struct Case {
        const char *name;
        bool upload;
        const char *fault;  // "" for none
        const char *file;   // upload: the file's contents
        int port;           // the radio's port, or kAbsent
        // The exit status expected from both the plain and the JSON run; the fleet run instead
        // expects the larger of this and 3.
        int status;
        QString sentence;   // the closing line; "{backup}" stands for the backup's path
        const char *result; // the fleet table's and JSON's word
        const char *code;   // the first error's code; "" for none
    };

    // Builds one command line for a case. An upload writes the case's file contents afresh on each
    // call and passes --accept-fcc, so FCC findings cannot end the run before the radio is
    // reached. A download names both an output and a listing, so the checks in Check can tell
    // whether either was written.
    QStringList Arguments(const Case &c, const QString &ports, bool json)
    {
        QStringList arguments;
        if (c.upload) {
            const QString file = WorkFile(QStringLiteral("plan.VexRadioConfig"));
            WriteBytes(file, QByteArray(c.file));
            arguments << QStringLiteral("upload") << file << QStringLiteral("--accept-fcc");
        } else {
            // With several ports (a comma in the list) the output is the "fleet" folder, since
            // each radio needs its own file. With one port it is the user's file, which must
            // survive a failed run.
            arguments << QStringLiteral("download") << QStringLiteral("--output")
                      << (ports.contains(QLatin1Char(',')) ? WorkFile(QStringLiteral("fleet"))
                                                           : WorkFile(QStringLiteral("keep.VexRadioConfig")))
                      << QStringLiteral("--listing") << WorkFile(QStringLiteral("keep.txt"));
        }
        arguments << QStringLiteral("--port") << ports;
        if (json)
            arguments << QStringLiteral("--json");
        return arguments;
    }

    // A radio in the clean state with the case's fault; a fresh one each
    // time, since a pulled device stays pulled.
    void Fresh(const Case &c)
    {
        // Stops the previous simulated radio, if there is one, before its state and faults are
        // replaced. Each of the three runs in Check therefore meets a radio that has not been
        // pulled or altered by an earlier run.
        if (runner)
            runner->Stop();
        engine.SetState(CleanState());
        // A fault string whose first character is the terminator means the case has no fault, so
        // an empty list is set.
        engine.SetFaults(*c.fault ? QList<sim::FaultSpec>{Fault(c.fault)} : QList<sim::FaultSpec>{});
        StartRadio();
    }

    void Check(const Case &c)
    {
        SCOPED_TRACE(c.name);
        // Puts the user's file and the listing back to their starting state before each case, so
        // the checks below see only what this case's run did.
        WriteBytes(WorkFile(QStringLiteral("keep.VexRadioConfig")), kOldFile);
        QFile::remove(WorkFile(QStringLiteral("keep.txt")));
        const QString port = QString::number(c.port);

        Fresh(c);
        const Result plain = Run(Arguments(c, port, false));
        EXPECT_EQ(plain.exitCode, c.status) << plain.err.toStdString();
        // The closing line, after any FCC findings the upload lists first.
        static const QRegularExpression closing(
            QStringLiteral("^(Radio |Nothing |Upload |Download |COM|The radio )"));
        // Splits stdout into lines and takes the first one that starts like a closing line.
        // value(0) yields an empty string when no line matches, so a missing closing line fails
        // the comparison below instead of crashing.
        const QString line = plain.out.split(QLatin1Char('\n')).filter(closing).value(0);
        // Takes everything after "are in ", which is the backup path plus the sentence's final
        // period. For example "... values are in /w/b.VexRadioConfig." gives
        // "/w/b.VexRadioConfig." and chopped(1) then gives "/w/b.VexRadioConfig". Without "are in
        // " the section is empty, and {backup} is replaced with nothing.
        const QString backupAndStop = line.section(QStringLiteral("are in "), 1);
        const QString backup = backupAndStop.isEmpty() ? QString() : backupAndStop.chopped(1);
        QString sentence = c.sentence;
        sentence.replace(QStringLiteral("{backup}"), backup);
        EXPECT_EQ(line, sentence) << plain.out.toStdString();
        // Only a zero exit status counts as saved. The words "updated" and "downloaded" must
        // appear exactly when a save happened, and only for the matching direction.
        const bool saved = c.status == 0;
        EXPECT_EQ(plain.out.contains(QStringLiteral("updated")), saved && c.upload);
        EXPECT_EQ(plain.out.contains(QStringLiteral("downloaded")), saved && !c.upload);
        if (!c.upload && !saved) {
            // Not a byte of the user's file changes, and nothing else appears.
            EXPECT_EQ(ReadBytes(WorkFile(QStringLiteral("keep.VexRadioConfig"))), kOldFile);
            EXPECT_FALSE(QFile::exists(WorkFile(QStringLiteral("keep.txt"))));
            // An SN_* file would be a download saved under a serial-number name. A failed download
            // must not create one either.
            EXPECT_EQ(QDir(work.path()).entryList({QStringLiteral("SN_*")}, QDir::Files), QStringList());
        }

        Fresh(c);
        const Result json = Run(Arguments(c, port, true));
        EXPECT_EQ(json.exitCode, c.status);
        // The JSON run repeats the plain run on a fresh radio. It must carry the same exit status
        // both as the process code and in the document.
        const QJsonObject document = QJsonDocument::fromJson(json.out.toUtf8()).object();
        EXPECT_EQ(document.value(QStringLiteral("status")).toInt(), c.status) << json.out.toStdString();
        const QJsonObject radio = document.value(QStringLiteral("radios")).toArray().at(0).toObject();
        EXPECT_EQ(radio.value(QStringLiteral("result")).toString(), QString::fromLatin1(c.result));
        // Compares only the report's first line, and only up to " The radio's earlier". The backup
        // path made by this run need not match the one the plain run produced.
        EXPECT_EQ(radio.value(QStringLiteral("report")).toString().section(QLatin1Char('\n'), 0, 0)
                      .section(QStringLiteral(" The radio's earlier"), 0, 0),
                  sentence.section(QStringLiteral(" The radio's earlier"), 0, 0));
        // On an empty errors array, at(0) yields an undefined value whose code reads as an empty
        // string. That matches the cases whose code is "".
        EXPECT_EQ(radio.value(QStringLiteral("errors")).toArray().at(0).toObject().value(QStringLiteral("code")).toString(),
                  QString::fromLatin1(c.code));

        // In a fleet beside a port without a radio, the row says the same.
        if (c.port != kAbsent) {
            // The fleet's download output is a folder, so it must exist before the run.
            ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("fleet")));
            Fresh(c);
            const Result fleet = Run(Arguments(c, QStringLiteral("%1,%2").arg(c.port).arg(kAbsent), false));
            // The absent port alone ends with 3, and the fleet reports the larger status. For
            // example, "download done" (0) gives 3, "radio pulled" (5) gives 5, and the upload
            // cases with 1 give 3.
            EXPECT_EQ(fleet.exitCode, std::max(c.status, 3));
            const QStringList rows = fleet.out.split(QLatin1Char('\n'));
            // Picks the radio's own row, for example "^COM 7 " for port 7. The trailing space
            // keeps port 7 from matching a row for port 70-something.
            const QString row = rows.filter(QRegularExpression(QStringLiteral("^COM %1 ").arg(c.port))).value(0);
            // The result word must stand between two-space gaps, as a whole column of the row, not
            // inside another word.
            EXPECT_TRUE(row.contains(QStringLiteral("  %1  ").arg(QString::fromLatin1(c.result)))) << fleet.out.toStdString();
        }
    }
};

TEST_F(CliEndings, EveryEndingIsSaidTheSameOnEverySurface)
{
    // Moves channel 2's first frequency to 480.000, giving a plan with a channel the radio
    // refuses.
    const QByteArray outside = QByteArray(kClean).replace("2, 464.500", "2, 480.000");
    const Case cases[] = {
        {"download done", false, "", "", kCom, 0, QStringLiteral("Radio configuration downloaded with 0 errors."), "ok",
         ""},
        {"download, port absent", false, "", "", kAbsent, 3,
         QStringLiteral("Nothing was read: COM150 could not be opened."), "no radio", "no-radio"},
        {"download, radio pulled", false, "vanish:Rk", "", kCom, 5,
         QStringLiteral("COM7 was disconnected after 14 of 18 steps; nothing was saved."), "disconnected",
         "disconnected"},
        {"upload done", true, "", kClean.constData(), kCom, 0, QStringLiteral("Radio updated with 0 errors."), "ok", ""},
        {"upload, backup read error", true, "no-reply:Rn*1", kClean.constData(), kCom, 1,
         QStringLiteral("Nothing was written: the backup read of the radio had 1 error(s)."), "not written",
         "radio-refused"},
        {"upload, channel outside the radio", true, "", outside.constData(), kCom, 1,
         QStringLiteral("Nothing was written: channels outside the radio's frequency range."), "not written",
         "radio-refused"},
        {"upload, a write not kept", true, "drop-write:G", kClean.constData(), kCom, 1,
         QStringLiteral("Upload not saved: the radio does not hold what was sent. The radio's earlier values are in "
                        "{backup}."),
         "errors", "read-back-differs"},
        {"upload, old channels kept", true, "keep-tail:r", kClean.constData(), kCom, 1,
         QStringLiteral("Upload not saved: the radio does not hold what was sent. The radio's earlier values are in "
                        "{backup}."),
         "errors", "read-back-differs"},
    };
    // Every case runs through Check in order. Each case starts its own radio through Fresh, so one
    // case's fault does not carry into the next.
    for (const Case &c : cases)
        Check(c);
}

// A download whose file cannot be written read the radio but did not do
// what was asked: the closing line says both, the radio's JSON says
// "not-written" with the code, and the exit status is 2, alone and in a
// fleet.
TEST_F(CliEndings, ADownloadWhoseFileCannotBeWrittenSaysBothFacts)
{
    StartRadio();
    // The folder is never created, so the configuration file cannot be written even though the
    // radio is read.
    const QString output = WorkFile(QStringLiteral("missing-folder/x.VexRadioConfig"));
    const QString sentence = QStringLiteral("Radio configuration downloaded with 0 errors, but %1 could not be "
                                            "written: the folder does not exist.")
                                 .arg(output);
    const QStringList arguments{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                                QStringLiteral("--output"), output};

    const Result plain = Run(arguments);
    EXPECT_EQ(plain.exitCode, 2) << plain.err.toStdString();
    // The whole of stdout must be this one line: success on the radio, then the write failure.
    EXPECT_EQ(plain.out, sentence + QLatin1Char('\n'));

    const Result json = Run(arguments + QStringList{QStringLiteral("--json")});
    EXPECT_EQ(json.exitCode, 2);
    const QJsonObject document = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(document.value(QStringLiteral("status")).toInt(), 2) << json.out.toStdString();
    const QJsonObject radio = document.value(QStringLiteral("radios")).toArray().at(0).toObject();
    EXPECT_EQ(radio.value(QStringLiteral("result")).toString(), QStringLiteral("not-written"));
    EXPECT_EQ(radio.value(QStringLiteral("status")).toInt(), 2);
    EXPECT_EQ(radio.value(QStringLiteral("errorCount")).toInt(), 0);
    EXPECT_EQ(radio.value(QStringLiteral("report")).toString(), sentence);
    // No file path is given, because nothing was written, but the configuration read from the
    // radio is still reported below.
    EXPECT_TRUE(radio.value(QStringLiteral("file")).isNull());
    const QJsonArray errors = radio.value(QStringLiteral("errors")).toArray();
    ASSERT_EQ(errors.size(), 1) << json.out.toStdString();
    EXPECT_EQ(errors.at(0).toObject().value(QStringLiteral("code")).toString(), QStringLiteral("file-not-written"));
    EXPECT_EQ(errors.at(0).toObject().value(QStringLiteral("message")).toString(),
              QStringLiteral("Could not write %1: the folder does not exist").arg(output));
    EXPECT_FALSE(radio.value(QStringLiteral("configuration")).isNull());

    // A listing that cannot be written is said the same way, after the
    // configuration file that was.
    const QString file = WorkFile(QStringLiteral("written.VexRadioConfig"));
    // The configuration file goes to an existing folder and only the listing to the missing one.
    // The run must still exit 2, while the configuration file stays on disk.
    const QString listing = WorkFile(QStringLiteral("missing-folder/x.txt"));
    const Result second = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                               QStringLiteral("--output"), file, QStringLiteral("--listing"), listing});
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(second.out, QStringLiteral("Radio configuration downloaded with 0 errors, but %1 could not be written: "
                                         "the folder does not exist.\n")
                              .arg(listing));
    EXPECT_TRUE(QFile::exists(file));
}

// SIGTERM during a download: the user's file stays byte for byte, and no
// listing or file named after an empty serial number appears.
TEST_F(CliEndings, AStoppedDownloadWritesNoFile)
{
    sim::RunnerOptions options;
    // Runs the simulated radio at 9600 baud, the same rate the CLI is given with --baud below.
    options.baud = 9600;
    StartRadio(options);
    const QString file = WorkFile(QStringLiteral("keep.VexRadioConfig"));
    WriteBytes(file, kOldFile);
    // Runs the same stopped download twice, once with text output and once with JSON. The user's
    // file and the work folder must be unchanged after each run.
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json);
        QProcess process;
        process.setWorkingDirectory(work.path());
        process.setStandardInputFile(QProcess::nullDevice());
        QStringList arguments{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                              QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--output"), file,
                              QStringLiteral("--listing"), WorkFile(QStringLiteral("keep.txt"))};
        if (json)
            arguments << QStringLiteral("--json");
        process.start(QStringLiteral(VEXR_CLI), arguments);
        // Sends SIGTERM once the text seen from the process contains "Tavo_GetFEC", which stops
        // the run part way through the download.
        TerminateOnceSeen(process, [](const QString &seen) { return seen.contains(QStringLiteral("Tavo_GetFEC")); });
        // A run ended by SIGTERM reports 128 plus the signal number: 143 where SIGTERM is 15.
        EXPECT_EQ(process.exitCode(), 128 + SIGTERM);
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (json) {
            const QJsonObject radio = QJsonDocument::fromJson(out.toUtf8())
                                          .object()
                                          .value(QStringLiteral("radios"))
                                          .toArray()
                                          .at(0)
                                          .toObject();
            EXPECT_EQ(radio.value(QStringLiteral("result")).toString(), QStringLiteral("stopped"));
            EXPECT_TRUE(radio.value(QStringLiteral("file")).isNull());
        } else {
            EXPECT_TRUE(out.startsWith(QStringLiteral("Download stopped after "))) << out.toStdString();
            EXPECT_TRUE(out.contains(QStringLiteral("; nothing was saved.\n")));
        }
        // Neither form may claim a download.
        EXPECT_FALSE(out.contains(QStringLiteral("downloaded")));
        EXPECT_EQ(ReadBytes(file), kOldFile);
        EXPECT_FALSE(QFile::exists(WorkFile(QStringLiteral("keep.txt"))));
        EXPECT_EQ(QDir(work.path()).entryList({QStringLiteral("SN_*")}, QDir::Files), QStringList());
    }
}

// A radio that stops answering in the middle of an upload: no read-back, no
// save, and its own ending and code.
TEST_F(CliEndings, ARadioThatGoesSilentMidUploadEndsTheRunWithExitThree)
{
    sim::RunnerOptions options;
    options.baud = 9600;
    StartRadio(options);
    const QString file = WorkFile(QStringLiteral("plan.VexRadioConfig"));
    WriteBytes(file, kClean);
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(VEXR_CLI), {QStringLiteral("upload"), file, QStringLiteral("--port"),
                                             QStringLiteral("7"), QStringLiteral("--baud"), QStringLiteral("9600"),
                                             QStringLiteral("--json")});
    ASSERT_TRUE(process.waitForStarted());
    QString err;
    // Reads stderr in waits of at most 100 ms until "Tavo_SetFEC" appears or the process ends. The
    // fault added next then falls during the writes, not before them.
    while (!err.contains(QStringLiteral("Tavo_SetFEC")) && process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        err += QString::fromLocal8Bit(process.readAllStandardError());
    }
    // The same no-reply fault spec that the never-answering tests add before starting. Here it is
    // added to the running engine mid-upload.
    engine.AddFault({sim::FaultKind::NoReply, QString(), -1});
    // Allows up to 30 s for the CLI to give up on the silent radio and exit.
    ASSERT_TRUE(process.waitForFinished(30000));
    err += QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 3) << err.toStdString();
    const QByteArray out = process.readAllStandardOutput();
    const QJsonObject radio =
        QJsonDocument::fromJson(out).object().value(QStringLiteral("radios")).toArray().at(0).toObject();
    EXPECT_EQ(radio.value(QStringLiteral("result")).toString(), QStringLiteral("went silent")) << out.toStdString();
    EXPECT_EQ(radio.value(QStringLiteral("errors")).toArray().at(0).toObject().value(QStringLiteral("code")).toString(),
              QStringLiteral("radio-went-silent"));
    EXPECT_TRUE(radio.value(QStringLiteral("report")).toString().startsWith(QStringLiteral("The radio on COM7 went silent")));
    // Nothing was read back and the engine recorded no save, so the upload ended before any
    // read-back or save step.
    EXPECT_TRUE(radio.value(QStringLiteral("readBack")).isNull()) << err.toStdString();
    EXPECT_EQ(engine.SaveCount(), 0);
}
