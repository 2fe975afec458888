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
    EXPECT_FALSE(QFile::exists(path));
}

namespace {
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
    WriteFileAtomically(link, QByteArray("new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(real), QByteArray("new"));
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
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
            const bool named = e.Message().startsWith(QStringLiteral("Could not write ") + c.path + c.expected)
                               || e.Message() == c.path + c.expected;
            EXPECT_TRUE(named) << qPrintable(e.Message());
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plain")});
}
