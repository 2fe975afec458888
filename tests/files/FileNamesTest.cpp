/*
 * Checks that FileNameSafeText cuts any text, such as a serial number, down to something usable as
 * part of a file name, and that FolderOfFile and NameOfFile split a path. The cases show that path
 * separators, drive colons, reserved characters and control characters are dropped, that runs of
 * dots shrink so no ".." remains, and that the result is cut to 64 characters.
 */
#include "files/FileNames.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
TEST(FileNameSafeText, KeepsAnOrdinarySerialNumber)
{
    // Outer blanks are trimmed, while letters, digits and hyphens stay.
    EXPECT_EQ(FileNameSafeText(QStringLiteral("  A1234-56 ")), QStringLiteral("A1234-56"));
    EXPECT_EQ(FileNameSafeText(QString()), QString());
}

TEST(FileNameSafeText, LeavesNothingThatPicksAFolderOrBreaksTheName)
{
    // "a/./b" becomes "a.b" and "...x" becomes ".x", so dots left side by side shrink to one.
    const struct {
        const char *text;
        const char *safe;
    } cases[] = {
        {"../../etc/passwd", "etcpasswd"},
        {"..\\..\\Windows\\x", "Windowsx"},
        {"/abs/path", "abspath"},
        {"a/./b", "a.b"},
        {"./.", ""},
        {"...x", ".x"},
        {"C:x", "Cx"},
        {"a<b>c\"d|e?f*g", "abcdefg"},
        {"A1\r\n\t2\x01\x7F", "A12"},
    };
    for (const auto &c : cases) {
        const QString safe = FileNameSafeText(QString::fromUtf8(c.text));
        EXPECT_EQ(safe, QString::fromUtf8(c.safe)) << c.text;
        // Checked for every case, because ".." is what would climb out of a folder.
        EXPECT_FALSE(safe.contains(QLatin1String(".."))) << c.text;
    }
}

TEST(FileNameSafeText, CutsVeryLongTexts)
{
    // 300 characters come back as the first 64.
    EXPECT_EQ(FileNameSafeText(QString(300, QLatin1Char('7'))), QString(64, QLatin1Char('7')));
}

TEST(FolderOfFile, GivesTheFolderOrNothing)
{
    EXPECT_EQ(FolderOfFile(QStringLiteral("/home/u/Documents/a.VexRadioConfig")), QStringLiteral("/home/u/Documents"));
    // An empty path gives an empty folder rather than the current one.
    EXPECT_EQ(FolderOfFile(QString()), QString());
    EXPECT_EQ(NameOfFile(QStringLiteral("/home/u/Documents/a.VexRadioConfig")), QStringLiteral("a.VexRadioConfig"));
}
} // namespace
