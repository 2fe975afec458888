/*
 * Checks that WriteFileAtomically replaces a file's whole content, so a shorter second write
 * leaves nothing of the first, and that a missing folder raises a VexrError naming the file.
 */
#include "files/SafeWrite.h"
#include "util/Error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    // The failed write leaves no file at the path.
    EXPECT_FALSE(QFile::exists(path));
}
