#pragma once

#include "config/RadioConfiguration.h"

#include <QList>
#include <QString>

#include <optional>

// Whether a receiver (a rover, or a repeater's receiving side) can hear the
// corrections a transmitter (a base, or a repeater) sends: the settings
// both ends of one radio link must agree on, and the transmitter's own
// licence duty.

// The stable codes of the findings, for scripts (docs/cli-json.md).
namespace LinkCode {
inline const QString kWorkMode = QStringLiteral("work-mode");
inline const QString kChannel = QStringLiteral("channel");
inline const QString kFrequency = QStringLiteral("frequency");
inline const QString kBandwidth = QStringLiteral("bandwidth");
inline const QString kProtocol = QStringLiteral("protocol");
inline const QString kFec = QStringLiteral("fec");
inline const QString kLinkRate = QStringLiteral("link-rate");
inline const QString kCallSign = QStringLiteral("call-sign");
} // namespace LinkCode

// One reason the receiver may not hear the transmitter. The values are the
// texts the configuration file writes (lists by their labels, FEC as Y or
// N, frequencies in MHz with six decimals, bandwidths "12.5"/"25.0"), as
// the comparison of two configurations gives them: "(unreadable: {raw})"
// for what a radio sent that the program cannot show, nullopt where a
// configuration does not give the value.
struct LinkFinding {
    QString code; // one of LinkCode
    // What is compared: the file key ("MODE", "PROTOCOL", "CALLSIGN", ...),
    // or for the frequencies and bandwidths the two current channels,
    // "CH 003 TX vs CH 005 RX" and "CH 003 BW vs CH 005 BW".
    QString what;
    std::optional<QString> transmitter;
    std::optional<QString> receiver;

    bool operator==(const LinkFinding &o) const
    {
        return code == o.code && what == o.what && transmitter == o.transmitter && receiver == o.receiver;
    }
};

// The findings of the receiver against the transmitter, in the file's
// order of the settings: MODE, the current channels (CHANNEL, then the
// frequency, then the bandwidth), PROTOCOL, FEC, LINKRATE, CALLSIGN. Empty
// when the receiver can hear the transmitter.
//
// - MODE: the transmitter in "2 - Rx Only" sends nothing, the receiver in
//   "1 - Tx Only" hears nothing.
// - PROTOCOL, FEC, LINKRATE: any difference.
// - The current channels: the receiver's RX frequency must be the
//   transmitter's TX frequency, and a channel without that frequency (an
//   empty one, or one beyond the table) never matches, not even another
//   empty one. Their bandwidths must be equal and known (a code the
//   program does not know, "?7", is a finding even on both sides); they are
//   compared only when both channels hold frequencies, as an empty channel
//   has no bandwidth and its frequency is already a finding.
// - CALLSIGN: the transmitter's must not be blank; the receiver's is not
//   checked and is given only to read beside it.
//
// A value a configuration does not give (a file need not name every
// setting, and an upload of it leaves the radio's own) or that the program
// cannot show (what a radio sent, a list value no entry names, a bandwidth
// code) is a finding of its rule, never a pass: nothing shows that the two
// agree. Without a current channel on either side, that is the one
// finding (CHANNEL) for the channels: there is no frequency to compare.
QList<LinkFinding> CheckLink(const RadioConfiguration &transmitter, const RadioConfiguration &receiver);

// "{what}: {transmitter's value} vs {receiver's value}", each value as
// DifferenceValueText shows it.
QString LinkFindingText(const LinkFinding &finding);
