/*
 * Holds the network bridge values to the limits the radio and the caster accept. The first test
 * starts from one good bridge, changes a single field per case and expects BridgeProblems to
 * return either no problem or exactly one given message. The messages quote the offending value,
 * except for the password, or say the value is not set, and each ends with the rule the value must
 * meet. The second test checks that the configuration-wide ProblemsForRadio lists bridge problems
 * only while the bridge is enabled, and lists all of them rather than just the first.
 */
#include "config/BridgeCheck.h"
#include "config/ConfigurationCheck.h"
#include "EverySettingKnown.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fills every bridge value through WithEveryBridgeValue and then sets a valid password and agent,
// so that each single change in the table is the only possible source of a problem.
NetworkBridge GoodBridge()
{
    RadioConfiguration c;
    WithEveryBridgeValue(c);
    c.network.password = Secret(QStringLiteral("s3cret"));
    c.network.agent = QStringLiteral("NTRIP VexR");
    return c.network;
}

// The shared tail for the 20-character ASCII fields: mount point, APN and agent name.
const QString kAscii20 = QStringLiteral("at most 20 characters, each a printable ASCII letter, digit, sign or blank");

struct Case {
    const char *name;
    std::function<void(NetworkBridge &)> change;
    // An empty string means BridgeProblems must return no problem at all.
    QString expected; // the one problem; empty: none
};

} // namespace

TEST(BridgeCheck, EachValueIsHeldToWhatTheRadioAndTheCasterTake)
{
    // The cases separate an unreadable value, which is quoted by its raw text such as "7", from an
    // absent one, which "is not set". Port "002101" fails though it means 2101, because six
    // characters exceed the register. An empty user passes while an absent agent fails, an absent
    // password passes because the radio keeps its own, a tab is quoted as \x09, and the password
    // is never quoted.
    const Case cases[] = {
        {"good values", [](NetworkBridge &) {}, {}},
        {"TCP server", [](NetworkBridge &n) { n.serverType = 0; }, {}},
        {"server type 2", [](NetworkBridge &n) { n.serverType = 2; },
         QStringLiteral("Server type \"2\" cannot be sent to the radio: choose an entry of the list.")},
        {"server type the radio sent unreadably", [](NetworkBridge &n) { n.serverType = Setting<int>::Unreadable(QStringLiteral("7")); },
         QStringLiteral("Server type \"7\" cannot be sent to the radio: choose an entry of the list.")},
        {"no server type", [](NetworkBridge &n) { n.serverType = Setting<int>(); },
         QStringLiteral("Server type is not set: choose an entry of the list.")},
        {"lowest port", [](NetworkBridge &n) { n.serverPort = QStringLiteral("1"); }, {}},
        {"highest port", [](NetworkBridge &n) { n.serverPort = QStringLiteral("65535"); }, {}},
        {"port with a letter O", [](NetworkBridge &n) { n.serverPort = QStringLiteral("21O1"); },
         QStringLiteral("Server port \"21O1\" cannot be sent to the radio: a whole number from 1 to 65535, digits only.")},
        {"port 0", [](NetworkBridge &n) { n.serverPort = QStringLiteral("0"); },
         QStringLiteral("Server port \"0\" cannot be sent to the radio: a whole number from 1 to 65535, digits only.")},
        {"port beyond 65535", [](NetworkBridge &n) { n.serverPort = QStringLiteral("65536"); },
         QStringLiteral("Server port \"65536\" cannot be sent to the radio: a whole number from 1 to 65535, digits only.")},
        {"port with a sign", [](NetworkBridge &n) { n.serverPort = QStringLiteral("+2101"); },
         QStringLiteral("Server port \"+2101\" cannot be sent to the radio: a whole number from 1 to 65535, digits only.")},
        {"port with a blank", [](NetworkBridge &n) { n.serverPort = QStringLiteral(" 2101"); },
         QStringLiteral("Server port \" 2101\" cannot be sent to the radio: a whole number from 1 to 65535, digits only.")},
        {"port longer than its register", [](NetworkBridge &n) { n.serverPort = QStringLiteral("002101"); },
         QStringLiteral("Server port \"002101\" cannot be sent to the radio: a whole number from 1 to 65535, digits only.")},
        {"empty port", [](NetworkBridge &n) { n.serverPort = QString(); },
         QStringLiteral("Server port \"\" cannot be sent to the radio: a whole number from 1 to 65535, digits only.")},
        {"no port", [](NetworkBridge &n) { n.serverPort = Setting<QString>(); },
         QStringLiteral("Server port is not set: a whole number from 1 to 65535, digits only.")},
        {"highest address", [](NetworkBridge &n) { n.serverAddress = QStringLiteral("255.255.255.255"); }, {}},
        {"host name", [](NetworkBridge &n) { n.serverAddress = QStringLiteral("rtk.example.net"); },
         QStringLiteral("Server address \"rtk.example.net\" cannot be sent to the radio: a dotted IPv4 address such as 192.0.2.10.")},
        {"address with a blank", [](NetworkBridge &n) { n.serverAddress = QStringLiteral("192.0.2.10 "); },
         QStringLiteral("Server address \"192.0.2.10 \" cannot be sent to the radio: a dotted IPv4 address such as 192.0.2.10.")},
        {"address part beyond 255", [](NetworkBridge &n) { n.serverAddress = QStringLiteral("192.0.2.256"); },
         QStringLiteral("Server address \"192.0.2.256\" cannot be sent to the radio: a dotted IPv4 address such as 192.0.2.10.")},
        {"three parts", [](NetworkBridge &n) { n.serverAddress = QStringLiteral("192.0.2"); },
         QStringLiteral("Server address \"192.0.2\" cannot be sent to the radio: a dotted IPv4 address such as 192.0.2.10.")},
        {"leading zero", [](NetworkBridge &n) { n.serverAddress = QStringLiteral("192.0.2.010"); },
         QStringLiteral("Server address \"192.0.2.010\" cannot be sent to the radio: a dotted IPv4 address such as 192.0.2.10.")},
        {"empty part", [](NetworkBridge &n) { n.serverAddress = QStringLiteral("192..2.10"); },
         QStringLiteral("Server address \"192..2.10\" cannot be sent to the radio: a dotted IPv4 address such as 192.0.2.10.")},
        {"mount point of 20", [](NetworkBridge &n) { n.mountPoint = QString(20, QLatin1Char('M')); }, {}},
        {"mount point of 21", [](NetworkBridge &n) { n.mountPoint = QString(21, QLatin1Char('M')); },
         QStringLiteral("Mount point \"MMMMMMMMMMMMMMMMMMMMM\" cannot be sent to the radio: ") + kAscii20 + QLatin1Char('.')},
        {"mount point with a Latin-1 letter", [](NetworkBridge &n) { n.mountPoint = QStringLiteral("M\u00dcNCHEN"); },
         QStringLiteral("Mount point \"M\u00dcNCHEN\" cannot be sent to the radio: ") + kAscii20 + QLatin1Char('.')},
        {"user of 15", [](NetworkBridge &n) { n.user = QString(15, QLatin1Char('u')); }, {}},
        {"user of 16", [](NetworkBridge &n) { n.user = QString(16, QLatin1Char('u')); },
         QStringLiteral("User name \"uuuuuuuuuuuuuuuu\" cannot be sent to the radio: at most 15 characters, each a "
                        "printable ASCII letter, digit, sign or blank.")},
        {"user with a tab", [](NetworkBridge &n) { n.user = QStringLiteral("a\tb"); },
         QStringLiteral("User name \"a\\x09b\" cannot be sent to the radio: at most 15 characters, each a "
                        "printable ASCII letter, digit, sign or blank.")},
        {"empty user", [](NetworkBridge &n) { n.user = QString(); }, {}},
        {"APN of 21", [](NetworkBridge &n) { n.apn = QString(21, QLatin1Char('a')); },
         QStringLiteral("APN \"aaaaaaaaaaaaaaaaaaaaa\" cannot be sent to the radio: ") + kAscii20 + QLatin1Char('.')},
        {"agent of 21", [](NetworkBridge &n) { n.agent = QString(21, QLatin1Char('a')); },
         QStringLiteral("Agent name \"aaaaaaaaaaaaaaaaaaaaa\" cannot be sent to the radio: ") + kAscii20 + QLatin1Char('.')},
        {"no agent", [](NetworkBridge &n) { n.agent = Setting<QString>(); },
         QStringLiteral("Agent name is not set: ") + kAscii20 + QLatin1Char('.')},
        {"password of 10", [](NetworkBridge &n) { n.password = Secret(QStringLiteral("0123456789")); }, {}},
        {"no password: the radio keeps its own", [](NetworkBridge &n) { n.password = Setting<Secret>(); }, {}},
        {"password of 11, never quoted", [](NetworkBridge &n) { n.password = Secret(QStringLiteral("0123456789X")); },
         QStringLiteral("Password cannot be sent to the radio: at most 10 characters, each a letter, digit or sign "
                        "of the Latin-1 character set.")},
    };
    for (const Case &c : cases) {
        // Each case changes a fresh copy of the good bridge, so one case's change never leaks into
        // the next.
        NetworkBridge n = GoodBridge();
        c.change(n);
        const QStringList problems = BridgeProblems(n);
        if (c.expected.isEmpty()) {
            // The problems are joined with '|' only so that an unexpected list reads on one line.
            EXPECT_TRUE(problems.isEmpty()) << c.name << ": " << problems.join(QLatin1Char('|')).toStdString();
        } else {
            // Equality with a one-item list fails if the change raises a second problem, not only
            // if the message differs.
            EXPECT_EQ(problems, QStringList{c.expected}) << c.name;
        }
    }
}

// The upload's one check takes the bridge in only when the configuration
// carries bridge values; every problem is listed, not just the first.
TEST(BridgeCheck, TheUploadCheckListsBridgeProblemsOnlyWhenTheConfigurationHasBridgeValues)
{
    RadioConfiguration c;
    c.network = GoodBridge();
    c.network.serverPort = QStringLiteral("21O1");
    c.network.serverAddress = QStringLiteral("rtk.example.net");
    // ProblemsForRadio checks the whole default configuration, so only the lines starting with
    // "Server" are kept, leaving the bridge problems this test plants.
    const auto bridgeLines = [](const QStringList &problems) {
        QStringList lines;
        for (const QString &p : problems) {
            if (p.startsWith(QLatin1String("Server")))
                lines << p;
        }
        return lines;
    };
    // Two faults were planted, the letter O in the port and a host name as the address, and both
    // must be listed.
    EXPECT_EQ(bridgeLines(ProblemsForRadio(c)).size(), 2);
    c.network.enabled = false;
    // With the bridge disabled, the same bad values no longer raise any problem.
    EXPECT_TRUE(bridgeLines(ProblemsForRadio(c)).isEmpty());
}
