#pragma once

#include <QString>

// Where a radio is reached: a numbered local serial port ("COM 7"), or a
// serial server on the network, either passing raw bytes (tcp://HOST:PORT)
// or controlled with Telnet's COM-port option (rfc2217://HOST:PORT).
class PortAddress {
public:
    enum class Kind { None, Com, Tcp, Rfc2217 };

    PortAddress() = default;
    static PortAddress Com(int number);
    static PortAddress Network(Kind kind, const QString &host, quint16 port);
    // "7", "COM7", "COM 7", "tcp://HOST:PORT" or "rfc2217://HOST:PORT" (an
    // IPv6 literal in brackets); a None address, with the reason in `error`,
    // for anything else. `highestCom` is the highest number a user may name.
    static PortAddress Parse(const QString &text, int highestCom, QString *error = nullptr);

    Kind GetKind() const { return m_kind; }
    bool IsNone() const { return m_kind == Kind::None; }
    bool IsCom() const { return m_kind == Kind::Com; }
    bool IsNetwork() const { return m_kind == Kind::Tcp || m_kind == Kind::Rfc2217; }
    int ComNumber() const { return m_com; }
    const QString &Host() const { return m_host; }
    quint16 NetworkPort() const { return m_port; }

    // As the user names it: "COM 7", "rfc2217://mast-3:4001".
    QString Text() const;
    // As the log names it: "COM7", "rfc2217://mast-3:4001".
    QString LogName() const;
    // A part of a file name: "COM7", "rfc2217___mast-3_4001".
    QString FileNamePart() const;
    // The server as a connection names it: "mast-3:4001", "[fd00::7]:4001".
    QString HostAndPort() const;

    // Whether both lead to one device: the same number, or the same server
    // port whatever the kind (raw TCP and COM-port control reach one line)
    // and the case of the host's name.
    bool SameDeviceAs(const PortAddress &other) const;

    friend bool operator==(const PortAddress &a, const PortAddress &b)
    {
        return a.m_kind == b.m_kind && a.m_com == b.m_com && a.m_host == b.m_host && a.m_port == b.m_port;
    }
    friend bool operator!=(const PortAddress &a, const PortAddress &b) { return !(a == b); }

private:
    Kind m_kind = Kind::None;
    int m_com = 0;
    QString m_host; // without brackets
    quint16 m_port = 0;
};
