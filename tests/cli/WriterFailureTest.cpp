// Every file the programs write, driven through a file-size limit, a full
// disk and targets that are no regular file: the old file must stay byte for
// byte, no temporary file may be left, and the error must say what failed.
#include "ChildProcess.h"
#include "ScriptedPrompts.h"
#include "app/core/ConfigFileCommands.h"
#include "app/core/ConfigurationExport.h"
#include "app/core/FormModel.h"
#include "app/core/LogFile.h"
#include "app/core/LogModel.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "files/SettingsFile.h"
#include "sim/RadioState.h"
#include "util/Error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// One writer: where it writes inside `folder`, and the write itself, which
// returns the raised error's text (empty when none was raised).
struct Writer {
    const char *name;
    // Called before write: for Settings.ini it also points the settings location into the folder
    // and creates that folder, and its writer ignores the path it is given.
    std::function<QString(const QString &folder)> target;
    std::function<QString(const QString &path)> write;
};

// Only a VexrError is caught and turned into its message; any other exception leaves this
// function. A writer that returns without raising yields an empty string, which can never contain
// the expected text, so a silent failure is still reported.
QString Raised(const std::function<void()> &write)
{
    try {
        write();
    } catch (const VexrError &e) {
        return e.Message();
    }
    return QString();
}

QString InFolder(const QString &folder, const char *name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

// Each write lambda builds its models, prompts or console afresh inside Raised, so every call
// starts from default state and nothing carries over between cases.
QList<Writer> Writers()
{
    return {
        {"configuration file", [](const QString &f) { return InFolder(f, "radio.VexRadioConfig"); },
         [](const QString &path) {
             return Raised([&] {
                 FormModel form;
                 LogModel log;
                 ScriptedPrompts prompts;
                 // The scripted prompt answers the save dialog with the target path, so the
                 // command writes there without asking anyone.
                 prompts.fileAnswers.emplace_back(path);
                 SaveConfigurationFile(form, log, prompts);
             });
         }},
        {"listing", [](const QString &f) { return InFolder(f, "radio.txt"); },
         [](const QString &path) {
             return Raised([&] {
                 FormModel form;
                 LogModel log;
                 ScriptedPrompts prompts;
                 prompts.fileAnswers.emplace_back(path);
                 ExportListingAs(form, log, prompts, {});
             });
         }},
        {"saved log", [](const QString &f) { return InFolder(f, "window.log"); },
         [](const QString &path) {
             return Raised([&] {
                 LogModel log;
                 // Twenty lines make the log far longer than the 40-byte old file plus the 8 bytes
                 // the size limit leaves, so that case really runs into the limit.
                 for (int i = 0; i < 20; ++i)
                     log.Log(QStringLiteral("a line of the log, number %1").arg(i));
                 WriteLogFile(log, path);
             });
         }},
        {"command-line log", [](const QString &f) { return InFolder(f, "cli.log"); },
         [](const QString &path) {
             return Raised([&] {
                 QBuffer out;
                 QBuffer err;
                 out.open(QIODevice::WriteOnly);
                 err.open(QIODevice::WriteOnly);
                 // Both streams go to in-memory buffers, so the session prints nothing to the
                 // test's own output.
                 Console console(out, err, false);
                 CliSession session(console);
                 session.WriteWholeLog(path);
             });
         }},
        {"Settings.ini",
         [](const QString &f) {
             // The settings path follows XDG_CONFIG_HOME, so setting it to the folder puts
             // Settings.ini under the temporary folder; mkpath makes its parent, where the old
             // file, FIFO or node is then created.
             qputenv("XDG_CONFIG_HOME", QFile::encodeName(f));
             QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
             return SettingsFilePath();
         },
         [](const QString &) { return Raised([] { WriteSettings(SettingsRecord()); }); }},
        {"simulator dump", [](const QString &f) { return InFolder(f, "radio.state"); },
         [](const QString &path) {
             // Dump reports failure through its out-parameter rather than by throwing, so the text
             // it fills in is the writer's result.
             QString error;
             sim::RadioState::Defaults().Dump(path, &error);
             return error;
         }},
    };
}

// Forty bytes, read back byte for byte after every failed write that replaces a regular file.
const QByteArray kOldContents("[FORM]\nthe old file, which must survive\n");

enum class Failure { FileSizeLimit, FullDisk, Fifo, NullDevice };

struct Case {
    const char *name;
    Failure failure;
    // Provoke puts the target path in front, so the error must name the file and then say this.
    const char *expected; // what the error says after the path
};

const Case kCases[] = {
    {"file-size limit", Failure::FileSizeLimit, ": file too large"},
    {"full disk", Failure::FullDisk, ": the disk is full"},
    {"FIFO", Failure::Fifo, " is not a regular file"},
    {"copy of /dev/null", Failure::NullDevice, " is not a regular file"},
};

// In the child: sets up the failure around `target`, runs the writer and
// checks what it left. Returns "" when all is well, else what was wrong.
QString Provoke(const Writer &writer, const Case &c, const QString &folder)
{
    if (c.failure == Failure::FullDisk) {
        // A 64 KiB disk is mounted over the folder first, so the old file and the filler are made
        // on it; if it cannot be mounted the case is reported as a skip.
        const QString problem = child::MountSmallDisk(folder, qint64{64} * 1024);
        if (!problem.isEmpty())
            return QStringLiteral("skip: ") + problem;
    }
    const QString target = writer.target(folder);
    // The folder holding the target, which differs from `folder` for Settings.ini; its listing is
    // compared before and after the write.
    const QString targetFolder = QFileInfo(target).absolutePath();
    const QByteArray name = QFile::encodeName(target);
    switch (c.failure) {
    case Failure::FileSizeLimit:
    case Failure::FullDisk: {
        QFile old(target);
        // A short write or an open failure ends the case here, before any failure is set up.
        if (!old.open(QIODevice::WriteOnly) || old.write(kOldContents) != kOldContents.size())
            return QStringLiteral("cannot write the old file");
        old.close();
        // The disk is filled only once the old file exists, so the old file itself fits and the
        // writer meets the full disk.
        if (c.failure == Failure::FullDisk)
            child::FillDisk(folder, QStringLiteral("filler"));
        else
            child::LimitFileSize(kOldContents.size() + 8);
        break;
    }
    case Failure::Fifo:
        // A FIFO at the target path: the writer must refuse it, not open it and block or replace
        // it.
        if (::mkfifo(name.constData(), 0644) != 0)
            return QStringLiteral("cannot make a FIFO");
        break;
    case Failure::NullDevice:
        // A character device node with the numbers of /dev/null; creating one needs privilege, so
        // a failure counts as a skip, not an error.
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return QStringLiteral("skip: mknod needs root");
        break;
    }
    // Taken after the setup, so only files the writer adds or removes show up, such as a temporary
    // file left behind.
    const QStringList before = child::Entries(targetFolder);

    const QString error = writer.write(target);

    QStringList wrong;
    // For example "/tmp/abc/radio.txt: file too large"; contains is used, so the message may say
    // more before or after.
    const QString expected = QStringLiteral("%1%2").arg(target, QLatin1String(c.expected));
    if (!error.contains(expected))
        wrong << QStringLiteral("error \"%1\" lacks \"%2\"").arg(error, expected);
    if (child::Entries(targetFolder) != before)
        wrong << QStringLiteral("the folder changed: %1").arg(child::Entries(targetFolder).join(QLatin1Char(' ')));
    // Zeroed so that if stat fails, st_mode is 0 and the FIFO or device test below reports the
    // node as replaced.
    struct stat st = {};
    ::stat(name.constData(), &st);
    if (c.failure == Failure::Fifo && !S_ISFIFO(st.st_mode))
        wrong << QStringLiteral("the FIFO was replaced");
    if (c.failure == Failure::NullDevice && !S_ISCHR(st.st_mode))
        wrong << QStringLiteral("the device node was replaced");
    if (c.failure == Failure::FileSizeLimit || c.failure == Failure::FullDisk) {
        QFile old(target);
        if (!old.open(QIODevice::ReadOnly) || old.readAll() != kOldContents)
            wrong << QStringLiteral("the old file changed");
    }
    // All checks are collected, so one verdict lists every fault; an empty join means the case
    // passed.
    return wrong.join(QStringLiteral("; "));
}

} // namespace

TEST(EveryWriter, LeavesTheOldFileAndSaysWhyWhenTheWriteCannotBeDone)
{
    int skipped = 0;
    for (const Writer &writer : Writers()) {
        for (const Case &c : kCases) {
            // A new folder per case, so a filled disk, a FIFO or a device node from one case never
            // meets the next.
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString verdict = child::Run([&] { return Provoke(writer, c, dir.path()); });
            // "skip: " is six characters, hence mid(6) for the reason that follows it.
            if (verdict.startsWith(QLatin1String("skip: "))) {
                ++skipped;
                std::printf("not tried: %s through %s (%s)\n", writer.name, c.name, qPrintable(verdict.mid(6)));
                continue;
            }
            EXPECT_TRUE(verdict.isEmpty()) << writer.name << " through " << c.name << ": " << qPrintable(verdict);
        }
    }
    // Skipping after the loops still keeps every EXPECT failure already recorded; the skip only
    // marks that some cases were not tried.
    if (skipped > 0)
        GTEST_SKIP() << skipped << " cases need root (a private tmpfs, mknod); the others passed";
}

TEST(EveryWriter, WritesWhenNothingFails)
{
    for (const Writer &writer : Writers()) {
        QTemporaryDir dir;
        const QString target = writer.target(dir.path());
        const QString verdict = child::Run([&] {
            QFile old(target);
            if (!old.open(QIODevice::WriteOnly) || old.write(kOldContents) != kOldContents.size())
                return QStringLiteral("cannot write the old file");
            old.close();
            QString error = writer.write(target);
            if (!error.isEmpty())
                return error;
            QFile now(target);
            // The file must open and differ from the old contents; equal contents mean the writer
            // did not replace it.
            if (!now.open(QIODevice::ReadOnly) || now.readAll() == kOldContents)
                return QStringLiteral("the file was not replaced");
            const QStringList entries = child::Entries(QFileInfo(target).absolutePath());
            // The folder must hold only the target itself: any other entry, such as a leftover
            // temporary file, is returned as the verdict.
            return entries == QStringList{QFileInfo(target).fileName()} ? QString() : entries.join(QLatin1Char(' '));
        });
        EXPECT_TRUE(verdict.isEmpty()) << writer.name << ": " << qPrintable(verdict);
    }
}
