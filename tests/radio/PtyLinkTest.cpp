// The real serial port on a pseudo-terminal: the test holds the master side
// and plays the radio; the program opens the slave through a ports/COM{n}
// link, as it would a USB adapter.
#include "ReplyBytes.h"
#include "TempConfigHome.h"
#include "radio/ComPorts.h"
#include "radio/QtSerialPort.h"
#include "radio/TavoRadio.h"
#include "util/KnownFolders.h"
#include "util/LogSink.h"
#include "util/Waits.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

// A COM number that is only ever met through the link made in SetUp.
constexpr int kPort = 120;

// The far end of the line: reads what the program sends and answers.
class PtyPeer {
public:
    PtyPeer()
    {
        // If openpty fails, both descriptors stay -1, so Ok() is false and SetUp stops the test.
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            return;
        slavePath = QString::fromLocal8Bit(name);
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        // The notifier calls ReadAvailable whenever the master side has bytes to read.
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { ReadAvailable(); });
    }
    ~PtyPeer()
    {
        // The notifier goes first so it is never left watching a closed descriptor.
        m_notifier.reset();
        CloseMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    bool Ok() const { return m_master >= 0 && m_slave >= 0; }

    // Writes every byte, retrying after a short wait when the pty buffer is full and write returns
    // no progress.
    void Send(const QByteArray &bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, bytes.size() - done);
            if (n > 0)
                done += n;
            else
                WaitSeconds(0.005); // the line is full; let the program read
        }
    }
    // The other end goes away, as an unplugged adapter does.
    void CloseMaster()
    {
        m_notifier.reset();
        if (m_master >= 0)
            ::close(m_master);
        // Setting -1 makes a second close, from the destructor, do nothing.
        m_master = -1;
    }

    QString slavePath;
    // Grows with every read until a test clears it.
    QByteArray received;
    // Called with everything received so far, after each read.
    std::function<void(PtyPeer &)> onReceived;

private:
    // Reads up to 4096 bytes each time the notifier fires; on end of file or an error the notifier
    // is turned off so it does not keep firing.
    void ReadAvailable()
    {
        char block[4096];
        const ssize_t n = ::read(m_master, block, sizeof block);
        if (n <= 0) {
            m_notifier->setEnabled(false);
            return;
        }
        received.append(block, n);
        // The callback runs after each read, so it sees all bytes received so far, not only the
        // new block.
        if (onReceived)
            onReceived(*this);
    }

    int m_master = -1;
    int m_slave = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// Members are built in order (config home, then peer, then radio) and torn down in reverse, so the
// radio closes the port before the peer closes the pty.
class PtyLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.Ok());
        ASSERT_TRUE(QDir().mkpath(QDir(SettingsFolder()).filePath(QStringLiteral("ports"))));
        // The slave's device name is reached through the COM link, as a real adapter would be.
        ASSERT_TRUE(QFile::link(peer.slavePath, ComPortLinkPath(kPort)));
        SetLogHandler([this](const QString &s) { log << s; });
    }
    // The log handler is cleared so no later log line is written into this fixture's list after it
    // is gone.
    void TearDown() override { SetLogHandler({}); }

    // Returns whether the port opened; a failed open throws VexrError, as the last tests show.
    bool Open(TavoRadio &r) { return r.Open(QStringLiteral("COM %1").arg(kPort), QStringLiteral("115200")); }
    bool Logged(const QString &part) const
    {
        return std::any_of(log.begin(), log.end(), [&](const QString &l) { return l.contains(part); });
    }

    TempConfigHome config;
    PtyPeer peer;
    TavoRadio radio{std::make_unique<QtSerialPort>()};
    QStringList log;
};

} // namespace

TEST_F(PtyLinkTest, OpensThroughTheLinkAndGoesOnWithoutModemLines)
{
    EXPECT_TRUE(ComPortExists(kPort));
    EXPECT_TRUE(Open(radio));
    EXPECT_TRUE(radio.IsOpen());
    // A pty has no modem lines, and Open logs that and carries on instead of failing.
    EXPECT_TRUE(Logged(QStringLiteral("does not take DTR and RTS"))) << log.join('\n').toStdString();
    radio.Close();
    EXPECT_FALSE(radio.IsOpen());
    // Closing logs the port by its log name as the last line.
    EXPECT_EQ(log.last(), QStringLiteral("\r\n> COM%1 closed.").arg(kPort));
}

TEST_F(PtyLinkTest, BytesFlowBothWays)
{
    ASSERT_TRUE(Open(radio));
    const QByteArray wake = Bytes("02 4D 61 00 01 51 03");
    // The peer answers only once the whole wake frame has arrived.
    peer.onReceived = [&](PtyPeer &p) {
        if (p.received.endsWith(wake))
            p.Send(Ack('x'));
    };
    QByteArray R;
    // The 9 is how many reply bytes the transaction waits for.
    EXPECT_TRUE(radio.SendCommand(wake, 9, R));
    EXPECT_EQ(peer.received, wake);
    EXPECT_EQ(R, Ack('x'));

    // A whole channel table out, then more than one receive block back.
    QByteArray table(1800, '\0');
    // Table bytes count 0 to 255 over and over, so any shifted or lost byte shows.
    for (int i = 0; i < table.size(); ++i)
        table[i] = static_cast<char>(i);
    QByteArray back(5000, '\0');
    for (int i = 0; i < back.size(); ++i)
        back[i] = static_cast<char>(255 - i % 256);
    peer.received.clear();
    peer.onReceived = [&](PtyPeer &p) {
        // 1810 is the 1800-byte table plus 10 frame bytes: 8 in front, as the mid(8, 1800) check
        // shows, and 2 behind.
        if (p.received.size() == 1810)
            p.Send(back);
    };
    // The write is done once its 10-byte acknowledgement is in, so most of the 5000 bytes arrive
    // too late for it.
    EXPECT_TRUE(radio.SendWrite(QStringLiteral("Tavo_SetChannels"), 'q', table)); // 10 bytes end the wait
    ASSERT_EQ(peer.received.size(), 1810);
    EXPECT_EQ(peer.received.mid(8, 1800), table);

    // The rest of the 5000 bytes arrives after that transaction and is
    // tossed by the next one; send it again and take it whole.
    peer.onReceived = [&](PtyPeer &p) { p.Send(back); };
    // Gives the rest of the first 5000 bytes time to land before the next transaction begins.
    WaitSeconds(0.2);
    // The leftover bytes are thrown away first, then the fresh 5000 bytes are taken whole.
    EXPECT_TRUE(radio.SendCommand(wake, 5000, R));
    EXPECT_EQ(R, back);
}

TEST_F(PtyLinkTest, ClosingTheOtherEndEndsAWaitingTransactionAtOnce)
{
    ASSERT_TRUE(Open(radio));
    // Stretches this one wait by 5 seconds, so finishing under 1.5 seconds can only come from the
    // closed line and not from a timeout.
    radio.AddReplyTimeOnce(5.0);
    // Closes the far end 100 ms in, while SendCommand is still waiting.
    QTimer::singleShot(100, [this] { peer.CloseMaster(); });
    QByteArray R;
    const TimeStamp start = Now();
    EXPECT_FALSE(radio.SendCommand(Bytes("02 4D 61 00 01 51 03"), 9, R));
    const double wall = SecondsSince(start);

    EXPECT_LT(wall, 1.5);
    // A port that vanishes is closed by the radio itself.
    EXPECT_FALSE(radio.IsOpen());
    EXPECT_TRUE(Logged(QStringLiteral("\r\n> COM%1 vanished while open (").arg(kPort))) << log.join('\n').toStdString();
    // The transaction still logs its Received line, with none of the 9 bytes received.
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Received 0/9 characters"))) << log.last().toStdString();
}

TEST_F(PtyLinkTest, APortHeldByAnotherProgramIsInUse)
{
    ASSERT_TRUE(Open(radio));
    TavoRadio other(std::make_unique<QtSerialPort>());
    try {
        // A second radio opening the same port must throw, because the first one holds it.
        Open(other);
        FAIL() << "the second open succeeded";
    } catch (const VexrError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("in use by another program"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(peer.slavePath)) << e.Message().toStdString();
    }
    // The failed second open leaves the first radio's port open.
    EXPECT_TRUE(radio.IsOpen());
}

TEST_F(PtyLinkTest, ALinkToAMissingDeviceIsNoSuchDevice)
{
    // A path in the temporary home that is never created, so the link below points at nothing.
    const QString gone = config.Path() + QStringLiteral("/no-such-tty");
    ASSERT_TRUE(QFile::link(gone, ComPortLinkPath(kPort + 1)));
    try {
        radio.Open(QStringLiteral("COM %1").arg(kPort + 1), QStringLiteral("9600"));
        FAIL() << "opened a missing device";
    } catch (const VexrError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no such device"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(gone)) << e.Message().toStdString();
    }
    EXPECT_FALSE(radio.IsOpen());
}

TEST(ClassifyOpenFailure, TellsTheCausesApart)
{
    struct Case {
        // Each case gives the Qt error, whether the device exists and whether it can be reached; a
        // PermissionError is told apart by these two flags: missing means no such device, present
        // but unreachable means permission denied, reachable means in use.
        QSerialPort::SerialPortError error;
        bool exists;
        bool accessible;
        OpenFailure failure;
    } cases[] = {
        {QSerialPort::DeviceNotFoundError, true, true, OpenFailure::NoSuchDevice},
        {QSerialPort::PermissionError, false, false, OpenFailure::NoSuchDevice},
        {QSerialPort::PermissionError, true, false, OpenFailure::PermissionDenied},
        {QSerialPort::PermissionError, true, true, OpenFailure::InUse},
        {QSerialPort::OpenError, true, true, OpenFailure::InUse},
        {QSerialPort::UnsupportedOperationError, true, true, OpenFailure::LineSettings},
        {QSerialPort::UnknownError, true, true, OpenFailure::Other},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyOpenFailure(c.error, c.exists, c.accessible), c.failure) << c.error;
}
