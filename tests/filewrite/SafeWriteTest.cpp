/*
 * Tests WriteFileAtomically: a write replaces a file's whole content and follows a symbolic link
 * to its target, keeping both the link and the target's mode. A failed write leaves no stray
 * files, and FileReaders picks a new file's mode or narrows an existing one. Failures raise errors
 * whose message gives the path and the reason in words, and FileWriteError also gives the two
 * separately.
 */
#include "filewrite/SafeWrite.h"
#include "util/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(WriteFileAtomically, ReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    WriteFileAtomically(path, QByteArray("a long first version\r\n"));
    WriteFileAtomically(path, QByteArray("short"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("short"));
}

TEST(WriteFileAtomically, RaisesWithTheFileNameWhenTheFolderIsMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/b.txt"));
    try {
        WriteFileAtomically(path, QByteArray("x"));
        FAIL() << "no error raised";
    } catch (const VexrError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("b.txt"))) << e.Message().toStdString();
    }
    // The failed write leaves nothing at the path.
    EXPECT_FALSE(QFile::exists(path));
}

namespace {
// Returns empty bytes when the file cannot be opened, so a missing file fails a comparison and
// does not stop the test.
QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(WriteFileAtomically, ReplacesWhatALinkPointsAtAndKeepsTheLinkAndThePermissions)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.cfg"));
    const QString link = dir.filePath(QStringLiteral("link.cfg"));
    WriteFileAtomically(real, QByteArray("old"));
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(real, link));
    // Writing through the link must replace the target's content, not the link.
    WriteFileAtomically(link, QByteArray("new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(real), QByteArray("new"));
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    // The target keeps the 0640 mode it had before.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(WriteFileAtomically, SaysWhyInWords)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("plain"));
    WriteFileAtomically(blocker, QByteArray("x"));
    struct Case {
        QString path;
        QString expected;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing/b.txt")), QStringLiteral(": the folder does not exist")},
        {blocker + QStringLiteral("/c.txt"), QStringLiteral(": a part of the path is not a folder")},
        {dir.path(), QStringLiteral(" is not a regular file")},
    };
    for (const Case &c : cases) {
        try {
            WriteFileAtomically(c.path, QByteArray("x"));
            ADD_FAILURE() << "no error for " << qPrintable(c.path);
        } catch (const VexrError &e) {
            // A message passes in either form: Could not write PATH followed by the reason, or
            // PATH is not a regular file.
            const bool named = e.Message().startsWith(QStringLiteral("Could not write ") + c.path + c.expected)
                               || e.Message() == c.path + c.expected;
            EXPECT_TRUE(named) << qPrintable(e.Message());
        }
    }
    // After the three failures the folder holds only the file written first, so no temporary file
    // is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plain")});
}

namespace {
int ModeOf(const QString &path)
{
    struct stat st = {};
    // Gives the permission bits of path, or -1 when stat fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Runs `body` with the process umask set to `mask`, then puts the old one back.
template <typename Body>
void WithUmask(mode_t mask, Body body)
{
    // ::umask returns the mask it replaces, which is put back after body runs.
    const mode_t old = ::umask(mask);
    body();
    ::umask(old);
}
} // namespace

// A file only its owner may read is so from its first byte: created 0600
// whatever the umask would allow, and an existing file readable by others
// is narrowed to its owner's rights, not left as it was.
TEST(WriteFileAtomically, AnOwnerOnlyFileIsCreatedOrNarrowedToItsOwner)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        int before; // the existing file's mode; -1 for none
        FileReaders readers;
        int after;
    } cases[] = {
        {"new, owner only", -1, FileReaders::OwnerOnly, 0600},
        {"0644 narrowed", 0644, FileReaders::OwnerOnly, 0600},
        {"0666 narrowed", 0666, FileReaders::OwnerOnly, 0600},
        {"0755 keeps only the owner's rights", 0755, FileReaders::OwnerOnly, 0700},
        {"0600 stays", 0600, FileReaders::OwnerOnly, 0600},
        {"new, as usual: the umask's mode", -1, FileReaders::AsUsual, 0666},
        {"0644 kept as usual", 0644, FileReaders::AsUsual, 0644},
    };
    // With umask 0 the mode seen is the one the code asks for. AsUsual gives a new file 0666 and
    // keeps an existing mode, while OwnerOnly clears every group and other bit, so 0755 becomes
    // 0700.
    WithUmask(0, [&] {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".cfg"));
            // An existing file is written first and then set to the case's mode.
            if (c.before >= 0) {
                WriteFileAtomically(path, QByteArray("old"));
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(c.before)), 0);
            }
            WriteFileAtomically(path, QByteArray("NETPASSWORD=secret\r\n"), c.readers);
            EXPECT_EQ(ModeOf(path), c.after);
            EXPECT_EQ(Read(path), QByteArray("NETPASSWORD=secret\r\n"));
        }
    });
}

// The error names the file and the reason apart, for a caller's sentence.
TEST(WriteFileAtomically, TheErrorCarriesThePathAndTheReasonApart)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing/b.txt"));
    try {
        WriteFileAtomically(missing, QByteArray("x"));
        FAIL() << "no error raised";
    } catch (const FileWriteError &e) {
        // Path is the path as passed, and Reason is the bare clause that Message puts after the
        // colon.
        EXPECT_EQ(e.Path(), missing);
        EXPECT_EQ(e.Reason(), QStringLiteral("the folder does not exist"));
        EXPECT_EQ(e.Message(), QStringLiteral("Could not write %1: the folder does not exist").arg(missing));
    }
    try {
        WriteFileAtomically(dir.path(), QByteArray("x"));
        FAIL() << "no error raised";
    } catch (const FileWriteError &e) {
        // When the target is not a regular file the reason is a full clause, and Message puts the
        // path first without Could not write.
        EXPECT_EQ(e.Reason(), QStringLiteral("it is not a regular file"));
        EXPECT_EQ(e.Message(), dir.path() + QStringLiteral(" is not a regular file"));
    }
}
