#pragma once

#include "radio/SecretDump.h"
#include "radio/SerialPort.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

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
    static constexpr qint32 kDefaultBaud = 9600;

    // Raises VexrError when the password is not eight digits.
    explicit TavoRadio(std::unique_ptr<SerialPort> port,
                       const QString &programmingPassword = QString::fromLatin1(kDefaultProgrammingPassword),
                       QObject *parent = nullptr);
    ~TavoRadio() override;

    // --- The port ---------------------------------------------------------

    // Opens the port that `portText` names ("COM 3": only its digits count)
    // at the rate of `baudText`, closing it first when open. A port that
    // cannot be opened raises VexrError with the cause and the fix.
    bool COM_Open(const QString &portText, const QString &baudText);
    // Closes the port when open.
    void COM_Close();
    // Moves `Count` waiting bytes from `CP` to InputBuffer.
    void COMTriggerAvail(SerialPort &CP, qint64 Count);

    bool IsOpen() const { return m_port->IsOpen(); }
    // The port number and rate of the last COM_Open.
    quint16 ComNumber() const { return m_comNumber; }
    qint32 Baud() const { return m_baud; }
    SerialPort &Port() { return *m_port; }

    // --- Exchanges with the radio -----------------------------------------

    // Sends the frame `S` and waits for the reply: until MessageComplete
    // recognises one, N bytes have come, or the reply time is up. `R` gets
    // the bytes received, less one leading CR LF. `secrets` names bytes the
    // log must not show.
    bool Tavo_SendCmd(const QByteArray &S, int N, QByteArray &R, const LogSecrets &secrets = {});
    // Seconds a transaction waits: the frame's own time on the cable, the
    // reply's N bytes, half a second, and ExtraReplyTime.
    double ReplyTime(int N, qsizetype frameLength) const;

    // Wakes the radio and puts it into programming mode with the password.
    bool Tavo_Attention(QByteArray &R);
    // Writes one register. A `secretValue` never shows in the log.
    bool Tavo_Set(const QString &Title, quint8 Cmd, const QByteArray &Data, bool secretValue = false);
    // Tells the radio to keep what was written; it takes longer to answer.
    bool Tavo_SaveSettings();

    // --- Settings ---------------------------------------------------------

    // Raises VexrError when the password is not eight digits.
    void SetProgrammingPassword(const QString &password);
    void SetExtendedLogging(bool on) { m_extendedLogging = on; }
    bool ExtendedLogging() const { return m_extendedLogging; }

    // Every byte received since it was last emptied.
    QByteArray InputBuffer;
    // Added once to the reply time of the next transaction.
    double ExtraReplyTime = 0;

Q_SIGNALS:
    // The port was closed or went away; a waiting transaction stops waiting.
    void LinkLost();

private:
    void OnPortVanished(const QString &reason);
    void PumpPendingEvents();
    void WaitForInput(double seconds);

    std::unique_ptr<SerialPort> m_port;
    QByteArray m_password;
    quint16 m_comNumber = 1;
    qint32 m_baud = kDefaultBaud;
    bool m_extendedLogging = false;
    // Reused for every event, so taking bytes allocates nothing.
    std::array<char, SerialPort::kBufferSize> m_receiveBlock{};
};
