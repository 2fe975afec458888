#pragma once

#include "radio/ChannelRecord.h"
#include "radio/PortAddress.h"
#include "radio/RegisterMap.h"
#include "radio/SecretDump.h"
#include "radio/SerialPort.h"
#include "radio/ValueTables.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

// A value read from a register: the number of a byte or word register, the
// text of a text or voltage register, as the radio sent it.
struct RegisterReading {
    int number = 0;
    QString text;
};

// The factory setting of the radio's programming-mode password.
inline constexpr char kDefaultProgrammingPassword[] = "73150462";

// The radio at the end of a serial port: opens and closes the port, gathers
// what the radio sends, and runs the command transaction, the wake-up and
// the register write that every radio operation is made of. The window (or
// the command-line tool) owns one and hands it the port.
//
// Every operation returns success and logs what went wrong; only errors of
// the platform (a port that cannot be opened, a refused send) are raised.
class TavoRadio : public QObject {
    Q_OBJECT
public:
    static constexpr int kAttentionReplyLength = 9;
    static constexpr int kWriteReplyLength = 10;
    static constexpr double kSaveSettingsExtraTime = 2.0;
    static constexpr qint32 kDefaultBaud = kWindowDefaultBaud;

    // Raises VexrError when the password is not eight digits.
    explicit TavoRadio(std::unique_ptr<SerialPort> port,
                       const QString &programmingPassword = QString::fromLatin1(kDefaultProgrammingPassword),
                       QObject *parent = nullptr);
    ~TavoRadio() override;

    // --- The port ---------------------------------------------------------

    // Opens `address` at `baud`, closing the port first when open: a
    // numbered port on its device, a serial server by connecting to it. A
    // port that cannot be opened raises VexrError with the cause and the fix.
    bool Open(const PortAddress &address, qint32 baud);
    // Open for the texts of the port and baud lists: a serial server's
    // address, or a port number ("COM 3": only its digits count).
    bool Open(const QString &portText, const QString &baudText);
    // Closes the port when open.
    void Close();
    // Moves `available` waiting bytes from `source` to the received bytes.
    void TakeAvailableBytes(SerialPort &source, qint64 available);

    bool IsOpen() const { return m_port->IsOpen(); }
    // What the last Open opened, and at which rate.
    const PortAddress &Address() const { return m_address; }
    // The port number of the last Open; 0 for a serial server.
    quint16 ComNumber() const { return m_comNumber; }
    qint32 Baud() const { return m_baud; }
    // The device of the last Open, as opened ("/dev/ttyUSB0"); a serial
    // server's address text.
    const QString &Device() const { return m_device; }
    // The time a serial server's link adds to every reply, measured at the
    // last wake-up of this open; 0 on a local port.
    double RoundTrip() const { return m_roundTrip; }
    // Whether the port went away (unplugged) since the last Open.
    bool PortVanished() const { return m_portVanished; }
    // Every byte received since the radio object was made; a difference
    // tells whether anything at all arrived during some exchanges.
    qint64 BytesReceived() const { return m_bytesReceived; }
    SerialPort &Port() { return *m_port; }

    // --- Exchanges with the radio -----------------------------------------

    // Sends the frame `outgoing` and waits for the reply: until
    // MessageComplete recognises one, `replyLength` bytes have come, or the
    // reply time is up. `received` gets
    // the bytes received, less one leading CR LF. `secrets` names bytes the
    // log must not show.
    bool SendCommand(const QByteArray &outgoing, int replyLength, QByteArray &received,
                      const LogSecrets &secrets = {});
    // Seconds a transaction waits: the frame's own time on the cable, the
    // reply's `replyLength` bytes, half a second, the round trip of a serial server's
    // link, and the extra reply time.
    double ReplyTime(int replyLength, qsizetype frameLength) const;

    // Wakes the radio and puts it into programming mode with the password.
    bool Wake(QByteArray &received);
    // Waits `pause` seconds, and on until the line has been quiet that long
    // (at most the cable time of the longest reply more), dropping what comes.
    void WaitForQuietLine(double pause);
    // How far the last Wake got when it failed.
    enum class AttentionFailure {
        None,            // the radio is ready
        NoWakeReply,     // nothing answered the wake-up
        NotReady,        // awake, but programming mode or the password went unanswered
        PasswordRefused, // the radio answered the password with a refusal
    };
    AttentionFailure LastAttentionFailure() const { return m_attentionFailure; }
    // Only the wake-up, after `pause` seconds: true when the radio answered
    // it. Cheap enough to ask at several rates in a row.
    bool ProbeWake(double pause);
    // Writes one register. A `secretValue` never shows in the log.
    bool SendWrite(const QString &operation, quint8 writeCode, const QByteArray &value, bool secretValue = false);
    // Tells the radio to keep what was written; it takes longer to answer.
    bool SaveSettings();

    // --- Registers by name ------------------------------------------
    // Every value register (settings, identity, network bridge) is read and
    // written through these, as RegisterMap says: its letter or code, its
    // encoding and reply budget, its log texts and the values it takes.

    // Reads one register: true with what the radio sent, a value outside
    // the value tables included; on failure `reading` keeps what it held.
    bool ReadValue(RegisterId id, RegisterReading &reading);
    // Reads a pair under one name: both texts are emptied first and the
    // second is read whatever the first did; true only when both were read.
    bool ReadValuePair(RegisterPair pair, QString &first, QString &second);
    // Writes a byte register, or a voltage in tenths of a volt. A number
    // the register does not take is refused and logged; nothing is sent.
    bool WriteValue(RegisterId id, int number);
    // Writes a text register, cut to its length; the log shows the text as
    // sent, a secret as "********".
    bool WriteValue(RegisterId id, const QString &text);

    // --- Channel table ------------------------------------------------

    // Zeroes all 200 records, then fills the first `channelCount` from the
    // radio. A table that arrives cut short fails the read and leaves
    // `records` all zero.
    bool ReadChannelTable(ChannelRecords &records, int &channelCount);
    // The channel count the radio announced in the last table read; only
    // the first 200 of a larger count are kept.
    int LastAnnouncedChannelCount() const { return m_lastAnnouncedChannels; }
    // Writes records 0 to `channelCount` - 1 (kept within 0..200) in one write.
    bool WriteChannelTable(const ChannelRecords &records, int channelCount);

    // --- Settings ---------------------------------------------------------

    // Raises VexrError when the password is not eight digits.
    void SetProgrammingPassword(const QString &password);
    void SetExtendedLogging(bool on) { m_extendedLogging = on; }
    bool ExtendedLogging() const { return m_extendedLogging; }

    // Every byte received since it was last emptied.
    const QByteArray &ReceivedBytes() const { return m_received; }
    void DropReceivedBytes() { m_received.clear(); }
    // Seconds added once to the reply time of the next transaction.
    double ExtraReplyTime() const { return m_extraReplyTime; }
    void AddReplyTimeOnce(double seconds) { m_extraReplyTime = seconds; }

Q_SIGNALS:
    // The port was closed or went away; a waiting transaction stops waiting.
    void LinkLost();

private:
    // The register read, in steps: status and log header under the
    // operation's name; the request and the tests of its reply; the
    // failure line.
    void BeginRead(const QString &op);
    bool RequestRegister(RegisterId id, QByteArray &received);
    bool ReadFailed(const QString &failureLine);
    // A rejected input: logged, nothing sent.
    bool Rejected(const QString &message);
    // SendWrite with the register's write code and operation name, then its
    // confirmation line with `shown` as the value (masked for a secret).
    bool WriteRegister(const RegisterInfo &reg, const QByteArray &value, const QString &shown, int number);

    void OnPortVanished(const QString &reason);
    // Takes the round trip from the last transaction, a wake-up whose frame
    // was `frameLength` bytes long, when the port is a serial server.
    void MeasureRoundTrip(qsizetype frameLength);
    void PumpPendingEvents();
    void WaitForInput(double seconds);

    std::unique_ptr<SerialPort> m_port;
    QByteArray m_received;
    double m_extraReplyTime = 0;
    QByteArray m_password;
    PortAddress m_address = PortAddress::Com(1);
    quint16 m_comNumber = 1;
    qint32 m_baud = kDefaultBaud;
    QString m_device;
    bool m_portVanished = false;
    int m_lastAnnouncedChannels = 0;
    double m_roundTrip = 0;
    // Seconds from the last transaction's send to its first received byte;
    // below 0 when nothing came.
    double m_firstByteSeconds = -1;
    qint64 m_bytesReceived = 0;
    AttentionFailure m_attentionFailure = AttentionFailure::None;
    bool m_extendedLogging = false;
    // Reused for every event, so taking bytes allocates nothing.
    std::array<char, SerialPort::kBufferSize> m_receiveBlock{};
};
