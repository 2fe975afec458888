#include "files/LinkCheck.h"

#include "config/SettingsCatalogue.h"
#include "config/ValueText.h"
#include "files/ConfigurationDiff.h"
#include "files/ConfigurationFileKeys.h"
#include "files/ConfigurationWriter.h"
#include "radio/ValueTables.h"
#include "util/TextHelpers.h"

namespace {
using Value = std::optional<QString>;
using Findings = QList<LinkFinding>;

struct Side {
    const RadioConfiguration &c;

    FileSetting File(SettingId id) const { return FileSettingOf(c, id); }
    SettingSlot Slot(SettingId id) const { return SlotOf(c, SettingRowOf(id)); }

    // A list value that no entry names is written as nothing: it shows no
    // agreement, so it is a value the program cannot show.
    bool Unnamed(SettingId id) const
    {
        const FileSetting f = File(id);
        return f.state == FileSetting::State::Known && f.text.isEmpty() && SettingRowOf(id).kind == SettingKind::List;
    }
    // Given, and shown as the file writes it.
    bool Shows(SettingId id) const { return File(id).state == FileSetting::State::Known && !Unnamed(id); }
    Value Text(SettingId id) const
    {
        if (Unnamed(id))
            return UnreadableValueText(QString::number(Slot(id).number->Value()));
        return ComparedValue(File(id));
    }
};

QString FileKey(SettingId id)
{
    return QLatin1String(SettingRowOf(id).fileKey);
}

void Add(Findings &out, const QString &code, const QString &what, const Value &transmitter, const Value &receiver)
{
    out.append({code, what, transmitter, receiver});
}

// A transmitter that only receives sends nothing; a receiver that only
// transmits hears nothing. Every other pair of modes can carry the link.
void CheckWorkModes(Findings &out, const Side &tx, const Side &rx)
{
    const SettingSlot t = tx.Slot(SettingId::WorkMode);
    const SettingSlot r = rx.Slot(SettingId::WorkMode);
    const bool pair = tx.Shows(SettingId::WorkMode) && rx.Shows(SettingId::WorkMode)
                      && t.WireNumber() != kWorkModeRxOnly && r.WireNumber() != kWorkModeTxOnly;
    if (!pair) {
        Add(out, LinkCode::kWorkMode, FileKey(SettingId::WorkMode), tx.Text(SettingId::WorkMode),
            rx.Text(SettingId::WorkMode));
    }
}

// Settings both ends must hold alike; known on both sides and equal, or a
// finding.
void CheckEqual(Findings &out, const QString &code, SettingId id, const Side &tx, const Side &rx)
{
    if (!tx.Shows(id) || !rx.Shows(id) || tx.File(id).text != rx.File(id).text)
        Add(out, code, FileKey(id), tx.Text(id), rx.Text(id));
}

// The record of the current channel; nullopt when the table is not given
// or could not be read.
std::optional<ChannelRecord> CurrentRecord(const Setting<ChannelTable> &channels, int channel)
{
    if (!channels.IsKnown())
        return std::nullopt;
    const ChannelTable &table = channels.Value();
    // A channel beyond the table's count is not sent to the radio: empty.
    return channel < table.count ? table.records.at(static_cast<size_t>(channel)) : ChannelRecord{};
}

// A frequency of a table without a record to show: not given, or what the
// radio sent.
Value TableValue(const Setting<ChannelTable> &channels)
{
    return channels.IsUnreadable() ? Value(UnreadableValueText(channels.Raw())) : std::nullopt;
}

void CheckChannels(Findings &out, const Side &tx, const Side &rx)
{
    const SettingSlot t = tx.Slot(SettingId::CurrentChannel);
    const SettingSlot r = rx.Slot(SettingId::CurrentChannel);
    // A number out of the table's range cannot be sent to a radio: as good as
    // no channel at all.
    const auto usable = [](const SettingSlot &slot) {
        return slot.IsKnown() && slot.WireNumber() >= 0 && slot.WireNumber() < kChannelCount;
    };
    if (!usable(t) || !usable(r)) {
        Add(out, LinkCode::kChannel, FileKey(SettingId::CurrentChannel), tx.Text(SettingId::CurrentChannel),
            rx.Text(SettingId::CurrentChannel));
        return;
    }
    const int tc = t.WireNumber();
    const int rc = r.WireNumber();
    const std::optional<ChannelRecord> sent = CurrentRecord(tx.c.channels, tc);
    const std::optional<ChannelRecord> heard = CurrentRecord(rx.c.channels, rc);
    const Value txShown = sent ? Value(PlainMHzText(sent->txHz)) : TableValue(tx.c.channels);
    const Value rxShown = heard ? Value(PlainMHzText(heard->rxHz)) : TableValue(rx.c.channels);
    const bool match = sent && heard && sent->txHz != 0 && sent->txHz == heard->rxHz;
    if (!match) {
        Add(out, LinkCode::kFrequency, ChannelFieldName(tc) + QStringLiteral(" TX vs ") + ChannelFieldName(rc) + QStringLiteral(" RX"),
            txShown, rxShown);
    }
    // A code the program does not know shows no agreement, even the same
    // code on both sides: what it means on the air is not known.
    const bool sameBandwidth =
        sent && heard && sent->bandwidth == heard->bandwidth && IsKnownBandwidthCode(sent->bandwidth);
    if (sent && heard && !IsEmptySlot(*sent) && !IsEmptySlot(*heard) && !sameBandwidth) {
        Add(out, LinkCode::kBandwidth, ChannelFieldName(tc) + QStringLiteral(" BW vs ") + ChannelFieldName(rc) + QStringLiteral(" BW"),
            FileBandwidthText(sent->bandwidth), FileBandwidthText(heard->bandwidth));
    }
}

// The licence asks the transmitting station to identify itself; the
// receiver's call sign is shown beside it only to read.
void CheckCallSign(Findings &out, const Side &tx, const Side &rx)
{
    const FileSetting t = tx.File(SettingId::CallSign);
    if (t.state != FileSetting::State::Known || TrimBlanks(t.text).isEmpty())
        Add(out, LinkCode::kCallSign, FileKey(SettingId::CallSign), ComparedValue(t), rx.Text(SettingId::CallSign));
}
} // namespace

QList<LinkFinding> CheckLink(const RadioConfiguration &transmitter, const RadioConfiguration &receiver)
{
    const Side tx{transmitter};
    const Side rx{receiver};
    Findings out;
    CheckWorkModes(out, tx, rx);
    CheckChannels(out, tx, rx);
    CheckEqual(out, LinkCode::kProtocol, SettingId::Protocol, tx, rx);
    CheckEqual(out, LinkCode::kFec, SettingId::Fec, tx, rx);
    CheckEqual(out, LinkCode::kLinkRate, SettingId::LinkRate, tx, rx);
    CheckCallSign(out, tx, rx);
    return out;
}

QString LinkFindingText(const LinkFinding &finding)
{
    return finding.what + QStringLiteral(": ") + DifferenceValueText(finding.transmitter) + QStringLiteral(" vs ")
           + DifferenceValueText(finding.receiver);
}
