/*
 * Holds the radio's value tables as function-local statics, built once on first call, so each
 * returned list reference stays valid for the rest of the run. Name lookups go through NameOr and
 * rate lookups through RateOr; both check the index and fall back to a marker string or -1. The
 * label lists prefix each entry with its wire value.
 */
#include "radio/ValueTables.h"

namespace {
// A negative or past-the-end index gives the marker text instead of an entry.
QString NameOr(const QStringList &names, int index, const char *unknown)
{
    return index >= 0 && index < names.size() ? names.at(index) : QString::fromLatin1(unknown);
}

// The array-reference parameter holds every rate table to exactly five entries, so the bound 5
// matches each of them.
int RateOr(const int (&rates)[5], int index)
{
    return index >= 0 && index < 5 ? rates[index] : -1;
}
} // namespace

QString PowerLevelName(int value)
{
    static const QStringList names{QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")};
    // Example: 1 gives "Medium", while 3 gives "?UnkPowerLevel?".
    return NameOr(names, value, "?UnkPowerLevel?");
}

const QStringList &PowerLevelLabels()
{
    static const QStringList labels{QStringLiteral("0 - High (35-watts)"), QStringLiteral("1 - Medium (20-watts)"),
                                    QStringLiteral("2 - Low (5-watts)")};
    return labels;
}

int LinkRateBitsPerSecond(int index)
{
    static const int rates[5] = {4800, 8000, 9600, 16000, 19200};
    // Example: index 2 gives 9600, index 5 gives -1.
    return RateOr(rates, index);
}

const QStringList &LinkRateLabels()
{
    static const QStringList labels{QStringLiteral("4800 baud"), QStringLiteral("8000 baud"),
                                    QStringLiteral("9600 baud"), QStringLiteral("16000 baud"),
                                    QStringLiteral("19200 baud")};
    return labels;
}

int UartRateBaud(int index)
{
    static const int rates[5] = {9600, 19200, 38400, 57600, 115200};
    // Example: index 4 gives 115200, index -1 gives -1.
    return RateOr(rates, index);
}

const QStringList &UartRateLabels()
{
    static const QStringList labels{QStringLiteral("9600 baud"), QStringLiteral("19200 baud"),
                                    QStringLiteral("38400 baud"), QStringLiteral("57600 baud"),
                                    QStringLiteral("115200 baud")};
    return labels;
}

QString ProtocolName(int value)
{
    static const QStringList names{
        QStringLiteral("Transparent MDS"), QStringLiteral("South"),    QStringLiteral("CHCNav"),
        QStringLiteral("Hi-Target"),       QStringLiteral("Transparent EOT"), QStringLiteral("Trimtalk"),
        QStringLiteral("TT450S"),          QStringLiteral("Trimark3"), QStringLiteral("Satel"),
        QStringLiteral("_BI_")};
    // Wire values start at 1, so 1 maps to position 0, "Transparent MDS", and 10 to "_BI_"; both 0
    // and 11 fall outside and give "?UnkProt?".
    return NameOr(names, value - 1, "?UnkProt?");
}

const QStringList &ProtocolLabels()
{
    // Each label carries its wire value, one above its list position: position 2 is "3 - CHCNav
    // (HUACE)".
    static const QStringList labels{
        QStringLiteral("1 - Transparent MDS"), QStringLiteral("2 - South"),         QStringLiteral("3 - CHCNav (HUACE)"),
        // "Trasparent" is the radio maker's spelling, kept so files match theirs.
        QStringLiteral("4 - Hi-Target"),       QStringLiteral("5 - Trasparent EOT"), QStringLiteral("6 - Trimtalk II"),
        QStringLiteral("7 - TT450S"),          QStringLiteral("8 - Trimark3"),      QStringLiteral("9 - Satel"),
        QStringLiteral("10 - _BI_ (do not use)")};
    return labels;
}

QString WorkModeName(int value)
{
    static const QStringList names{QStringLiteral("Transceiver"), QStringLiteral("TX Only"),
                                   QStringLiteral("RX Only"), QStringLiteral("Repeater"),
                                   QStringLiteral("Network Bridge")};
    // Positions equal wire values here: 4 gives "Network Bridge", the value kWorkModeNetworkBridge
    // names.
    return NameOr(names, value, "?UnkMode?");
}

const QStringList &WorkModeLabels()
{
    static const QStringList labels{QStringLiteral("0 - Transceiver (Tx & Rx)"), QStringLiteral("1 - Tx Only"),
                                    QStringLiteral("2 - Rx Only"), QStringLiteral("3 - Repeater"),
                                    QStringLiteral("4 - Network Bridge / Repeater")};
    return labels;
}

const QStringList &ServerTypeLabels()
{
    // Position 1 is the value kServerTypeNtrip names.
    static const QStringList labels{QStringLiteral("0 - TCP (DIP)"), QStringLiteral("1 - NTRIP")};
    return labels;
}

const QStringList &CableBaudItems()
{
    // The same rates as the UART table, as plain digits without the " baud" the UART labels carry.
    static const QStringList items{QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                                   QStringLiteral("57600"), QStringLiteral("115200")};
    return items;
}
