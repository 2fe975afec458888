// A port link that points at something no serial port: each kind is named
// as it is, before anything is sent.
#include "TempConfigHome.h"
#include "radio/ComPorts.h"
#include "radio/QtSerialPort.h"
#include "radio/TavoRadio.h"
#include "util/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The COM number whose link each test points somewhere else.
constexpr int kPort = 7;
} // namespace

class PortKindTest : public ::testing::Test {
protected:
    // Makes the folder that holds the port links, since QFile::link needs it to exist.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(QFileInfo(ComPortLinkPath(kPort)).absolutePath())); }

    // The files to be linked live in the throw-away config home, so each test removes them on its
    // own.
    QString WorkPath(const QString &name) const { return QDir(home.Path()).filePath(name); }

    // The text Open raises for port kPort; empty when it opened.
    QString OpenText()
    {
        // A real serial port back end, so Open meets the real file behind the link.
        TavoRadio radio(std::make_unique<QtSerialPort>());
        try {
            radio.Open(QStringLiteral("COM %1").arg(kPort), QStringLiteral("9600"));
        } catch (const VexrError &e) {
            // Open reports every failure by throwing VexrError, and its message is the text the
            // cases check.
            return e.Message();
        }
        return QString();
    }

    TempConfigHome home;
};

TEST_F(PortKindTest, WhatIsNoSerialPortIsNamed)
{
    const QString file = WorkPath(QStringLiteral("regular.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString fifo = WorkPath(QStringLiteral("fifo"));
    // Creates a named pipe that only the owner can read and write.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = WorkPath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const QString link = ComPortLinkPath(kPort);
    const QString other = ComPortLinkPath(kPort + 1);
    struct Case {
        const char *name;
        QString target;
        QString text;
    } cases[] = {
        {"regular file", file, file + QStringLiteral(" is not a serial port.")},
        {"/dev/null", QStringLiteral("/dev/null"), QStringLiteral("/dev/null is not a serial port.")},
        {"/dev/zero", QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero is not a serial port.")},
        {"FIFO", fifo, fifo + QStringLiteral(" is not a serial port.")},
        {"folder", folder, folder + QStringLiteral(" is not a serial port.")},
        {"link to itself", link, link + QStringLiteral(" is a loop of links.")},
        {"two links in a ring", other, link + QStringLiteral(" is a loop of links.")},
    };
    // Each case relinks COM7 from scratch.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both links are removed first, because QFile::link fails when the link name already
        // exists.
        QFile::remove(link);
        QFile::remove(other);
        ASSERT_TRUE(QFile::link(c.target, link));
        // For the ring, the second link points back at the first, so following COM7 goes COM7 →
        // COM8 → COM7.
        if (c.target == other) {
            ASSERT_TRUE(QFile::link(link, other));
        }
        const QString text = OpenText();
        // The message names the port as COM7, followed by the text for that kind of target.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Cannot open COM7: ") + c.text)) << text.toStdString();
    }
}

TEST_F(PortKindTest, ATerminalOpens)
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    // openpty makes a real terminal, and its slave side is what COM7 links to.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(name), ComPortLinkPath(kPort)));
    // An empty text means Open did not throw.
    EXPECT_EQ(OpenText(), QString());
    ::close(master);
    ::close(slave);
}
