// The main window and its Settings.ini when things go wrong: a disk that
// refuses the write at close, a file it cannot decode, placement values at
// the ends of the int range.
#include "WindowFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <sys/resource.h>

namespace {

// Records whether the window was still shown when each message came.
class WatchingPrompts : public ScriptedPrompts {
public:
    // Null until StartWatched sets it; while it is null, each message is recorded as shown-false.
    QWidget *window = nullptr;
    QList<bool> windowShown;
    void ShowMessage(MessageKind kind, const QString &text) override
    {
        // Visibility is recorded before the message is passed on to the scripted base class, which
        // is what records the message itself.
        windowShown.append(window && window->isVisible());
        ScriptedPrompts::ShowMessage(kind, text);
    }
};

// Lowers this process's file-size limit for its lifetime; the hard limit
// stays, so the old one can be restored.
class FileSizeLimit {
public:
    // getrlimit fills m_old, and only the soft limit (`rlim_cur`) is lowered. Because the hard
    // limit is kept, the destructor can raise the soft limit back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        struct rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    // Zero-initialised, so the destructor has a defined value to restore.
    struct rlimit m_old = {};
};

// If the file cannot be opened, this returns an empty array, which differs from any non-empty
// content it is compared against.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class WindowSettingsFile : public WindowFixture {
protected:
    WatchingPrompts watching;
    // This matches the fixture's Start, but attaches `watching`. Its `window` pointer is set
    // before the prompts are attached and the window is shown, so every later message records
    // whether the window was visible.
    MainWindow &StartWatched()
    {
        window = std::make_unique<MainWindow>();
        watching.window = window.get();
        window->SetPrompts(&watching);
        window->show();
        return *window;
    }
};

TEST_F(WindowSettingsFile, AWriteThatFailsAtCloseKeepsTheOldFileWithOneLogLineAndOneBoxWhileTheWindowShows)
{
    // The comment line and the password are compared byte for byte afterwards, so any rewrite of
    // the file, even a partial one, would be caught.
    const QByteArray old("; mine\n[FORM]\nLeft=3\n[OPTIONS]\nProgrammingPassword=11112222\n");
    WriteSettingsFile(old);
    MainWindow &w = StartWatched();
    // The log size is taken before the close so that only the lines the close adds are searched.
    const int linesBefore = int(w.LogBook().Lines().size());
    {
        // The limit sits just above the old file's size and lasts only for this block. It is
        // lifted before the reads and checks below.
        const FileSizeLimit limit(old.size() + 10);
        w.close();
    }
    ASSERT_EQ(watching.messages.size(), 1);
    EXPECT_EQ(watching.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(watching.messages[0].text.contains(QStringLiteral("Could not write %1: file too large")
                                                       .arg(SettingsFilePath())))
        << qPrintable(watching.messages[0].text);
    EXPECT_TRUE(watching.windowShown[0]) << "the box came after the window went away";
    const QStringList added = w.LogBook().Lines().mid(linesBefore);
    EXPECT_EQ(added.filter(QStringLiteral("!Settings not saved: Could not write")).size(), 1)
        << qPrintable(added.join(QLatin1Char('\n')));
    EXPECT_EQ(ReadAll(SettingsFilePath()), old);
    // The settings folder must hold only Settings.ini, so the failed write left no temporary or
    // extra file beside it.
    EXPECT_EQ(QDir(QFileInfo(SettingsFilePath()).absolutePath())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Settings.ini")});
}

TEST_F(WindowSettingsFile, AFileThatCannotBeDecodedIsReportedOnceByNameAndLeftAlone)
{
    // The 12 bytes are "[FORM]" with a zero byte after each character and no byte-order mark.
    const QByteArray undecodable("[\0F\0O\0R\0M\0]\0", 12);
    WriteSettingsFile(undecodable);
    StartWatched();
    ASSERT_EQ(watching.messages.size(), 1);
    EXPECT_TRUE(watching.messages[0].text.startsWith(SettingsFilePath() + QStringLiteral(" is in a text encoding")))
        << qPrintable(watching.messages[0].text);
    Close();
    // Closing the window must neither report the file again nor write over it.
    EXPECT_EQ(watching.messages.size(), 1) << "closing adds no second box";
    EXPECT_EQ(ReadAll(SettingsFilePath()), undecodable);
}

TEST_F(WindowSettingsFile, PlacementAtTheEndsOfTheIntRangeLandsOnTheScreen)
{
    // Case 1 uses int's maximum for every value and case 2 its minimum. Case 3 puts the position
    // near the maximum with an ordinary size. Case 4 puts left near the minimum with the maximum
    // width. In cases 1 and 4, left plus width does not fit in an int.
    const char *cases[] = {
        "Left=2147483647\nTop=2147483647\nWidth=2147483647\nHeight=2147483647\n",
        "Left=-2147483648\nTop=-2147483648\nWidth=-2147483648\nHeight=-2147483648\n",
        "Left=2147483000\nTop=2147483000\nWidth=800\nHeight=700\n",
        "Left=-2147483000\nTop=100\nWidth=2147483647\nHeight=700\n",
    };
    // availableGeometry is the primary screen's area without the parts the desktop reserves.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char *placement : cases) {
        WriteSettingsFile(QByteArray("[FORM]\n") + placement);
        MainWindow &w = StartWatched();
        const QRect frame = w.frameGeometry();
        // The window's minimum size may be larger than the test screen:
        // then its top left corner must be on it.
        EXPECT_GE(frame.left(), screen.left()) << placement;
        EXPECT_GE(frame.top(), screen.top()) << placement;
        // The right and bottom edges are checked only when the frame fits on the screen in that
        // direction.
        if (frame.width() <= screen.width()) {
            EXPECT_LE(frame.right(), screen.right()) << placement;
        }
        if (frame.height() <= screen.height()) {
            EXPECT_LE(frame.bottom(), screen.bottom()) << placement;
        }
        // QRect::right() is left + width - 1, so this requires the frame to start before the
        // screen's last column.
        EXPECT_LT(frame.left(), screen.right()) << placement;
        EXPECT_LT(frame.top(), screen.bottom()) << placement;
        // Closing on each pass makes the next pass build a new window that reads the newly written
        // placement.
        Close();
    }
}
