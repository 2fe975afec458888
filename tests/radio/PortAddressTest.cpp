// The forms a user names a port in, and the names a port goes by in the
// log, in tables and in file names.
#include "QtPrinters.h"
#include "radio/PortAddress.h"

#include <gtest/gtest.h>

namespace {
// One way a user might write a port; when the text does not parse, only the start of the error is
// compared, and the log and file names are not checked.
struct Case {
    const char *text;
    PortAddress::Kind kind;
    const char *shown; // Text(); the error's start when kind is None
    const char *log;
    const char *file;
};

const Case kCases[] = {
    {"7", PortAddress::Kind::Com, "COM 7", "COM7", "COM7"},
    {" com 12 ", PortAddress::Kind::Com, "COM 12", "COM12", "COM12"},
    {"COM256", PortAddress::Kind::Com, "COM 256", "COM256", "COM256"},
    {"tcp://mast-3:4001", PortAddress::Kind::Tcp, "tcp://mast-3:4001", "tcp://mast-3:4001", "tcp___mast-3_4001"},
    {"RFC2217://10.0.0.9:2217", PortAddress::Kind::Rfc2217, "rfc2217://10.0.0.9:2217", "rfc2217://10.0.0.9:2217",
     "rfc2217___10.0.0.9_2217"},
    {"rfc2217://[::1]:4001", PortAddress::Kind::Rfc2217, "rfc2217://[::1]:4001", "rfc2217://[::1]:4001",
     "rfc2217______1__4001"},
    {"257", PortAddress::Kind::None, "port numbers go from 1 to 256, not 257", "", ""},
    {"0", PortAddress::Kind::None, "port numbers go from 1 to 256, not 0", "", ""},
    {"abc", PortAddress::Kind::None, "\"abc\" is neither", "", ""},
    {"tcp://mast-3", PortAddress::Kind::None, "\"tcp://mast-3\" is neither", "", ""},
    {"tcp://mast 3:4001", PortAddress::Kind::None, "\"tcp://mast 3:4001\" is neither", "", ""},
    {"tcp://mast-3:0", PortAddress::Kind::None, "network port numbers go from 1 to 65535, not 0", "", ""},
    {"tcp://mast-3:70000", PortAddress::Kind::None, "network port numbers go from 1 to 65535, not 70000", "", ""},
    {"rfc2217://[mast]:4001", PortAddress::Kind::None, "\"mast\" is not an IPv6 address", "", ""},
    {"http://mast-3:80", PortAddress::Kind::None, "\"http://mast-3:80\" is neither", "", ""},
};
} // namespace

TEST(PortAddressTest, ParsesEveryFormAndNamesItThreeWays)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.text);
        QString error;
        // The 256 is the highest COM number accepted, as the "257" case shows.
        const PortAddress a = PortAddress::Parse(QString::fromUtf8(c.text), 256, &error);
        EXPECT_EQ(a.GetKind(), c.kind);
        // Failed parses stop here, because the three names mean nothing for an address of kind
        // None.
        if (c.kind == PortAddress::Kind::None) {
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.shown))) << error.toStdString();
            continue;
        }
        // A successful parse leaves the error text empty.
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(a.Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(a.LogName(), QString::fromUtf8(c.log));
        EXPECT_EQ(a.FileNamePart(), QString::fromUtf8(c.file));
        // What Text() shows reads back as the same address.
        EXPECT_EQ(PortAddress::Parse(a.Text(), 256), a);
    }
}

TEST(PortAddressTest, NetworkPartsAreKeptApart)
{
    // An IPv6 host is written inside brackets; Host gives it without them.
    const PortAddress a = PortAddress::Parse(QStringLiteral("rfc2217://[fe80::2]:4001"), 256);
    EXPECT_TRUE(a.IsNetwork());
    EXPECT_EQ(a.Host(), QStringLiteral("fe80::2"));
    EXPECT_EQ(a.NetworkPort(), 4001);
    // The same host and port under a different scheme makes a different address.
    EXPECT_NE(a, PortAddress::Parse(QStringLiteral("tcp://[fe80::2]:4001"), 256));
    // The server as a connection error names it, brackets kept.
    EXPECT_EQ(a.HostAndPort(), QStringLiteral("[fe80::2]:4001"));
    EXPECT_EQ(PortAddress::Parse(QStringLiteral("tcp://mast-3:4001"), 256).HostAndPort(), QStringLiteral("mast-3:4001"));
    // A COM address has no host or port, so HostAndPort returns an empty string.
    EXPECT_EQ(PortAddress::Com(7).HostAndPort(), QString());
}

TEST(PortAddressTest, AHostNameOver255CharactersIsNamedByItsStartAndLength)
{
    const QString host(3000, QLatin1Char('m'));
    for (const QString &scheme : {QStringLiteral("tcp"), QStringLiteral("rfc2217")}) {
        QString error;
        EXPECT_TRUE(PortAddress::Parse(QStringLiteral("%1://%2:4001").arg(scheme, host), 256, &error).IsNone());
        // The error quotes the first 40 characters followed by an ellipsis and gives the full
        // length, so a huge name does not flood the message.
        EXPECT_EQ(error, QStringLiteral("the host name \"%1\u2026\" has 3000 characters; a host name has at most 255")
                             .arg(QString(40, QLatin1Char('m'))));
    }
    // A name of exactly 255 characters is still accepted, so the limit is inclusive.
    EXPECT_TRUE(PortAddress::Parse(QStringLiteral("tcp://%1:4001").arg(QString(255, QLatin1Char('m'))), 256).IsNetwork());
    // Text that is no address at all is quoted by its start too.
    QString error;
    // Without a scheme, the whole 3000-character text fails to parse, and its error is still held
    // under 200 characters.
    EXPECT_TRUE(PortAddress::Parse(host, 256, &error).IsNone());
    EXPECT_LT(error.size(), 200) << error.toStdString();
}
