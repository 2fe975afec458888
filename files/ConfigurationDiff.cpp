/*
 * Lists the fields in which two configurations differ by turning both into the texts the
 * configuration file writes and comparing them pairwise. Identity, settings, bridge and channels
 * each have a comparer that feeds Compare, which appends a difference only where the two optional
 * texts are unequal. Settings and bridge go through the file-setting lists, so both sides come in
 * the same row order and are paired by index. Channels are walked over all kChannelCount positions
 * whatever either table's count. The remaining functions build the field names and the texts a
 * person sees.
 */
#include "files/ConfigurationDiff.h"

#include "config/ConfigurationCheck.h"
#include "config/ValueText.h"
#include "files/ConfigurationWriter.h"
#include "files/ConfigurationFileKeys.h"
#include "radio/ValueTables.h"
#include "util/ShownText.h"
#include "util/TextHelpers.h"

#include <functional>

namespace {
using Value = std::optional<QString>;
using Differences = QList<ConfigurationDifference>;

const QString kHidden = HiddenValueText();

void Compare(Differences &out, const FieldKey &key, const Value &a, const Value &b)
{
    // nullopt and the empty text are unequal, so a value given empty on one side and not given on
    // the other counts as a difference.
    if (a != b)
        out.append({FieldNameOf(key), a, b, false, key});
}

template <typename T>
Value ValueOf(const Setting<T> &setting, const std::function<QString(const T &)> &text)
{
    // A value that is neither known nor unreadable yields nullopt, so two sides that both lack it
    // never differ.
    if (setting.IsKnown())
        return text(setting.Value());
    if (setting.IsUnreadable())
        return UnreadableValueText(setting.Raw());
    return std::nullopt;
}

Value TextOf(const Setting<QString> &setting)
{
    return ValueOf<QString>(setting, [](const QString &text) { return text; });
}

Value NumberOf(const Setting<int> &setting)
{
    return ValueOf<int>(setting, [](int value) { return QString::number(value); });
}

void CompareIdentity(Differences &out, const RadioIdentity &a, const RadioIdentity &b)
{
    using I = IdentityItem;
    Compare(out, FieldKey::OfIdentity(I::Model), TextOf(a.model), TextOf(b.model));
    Compare(out, FieldKey::OfIdentity(I::SerialNumber), TextOf(a.serialNumber), TextOf(b.serialNumber));
    Compare(out, FieldKey::OfIdentity(I::Firmware), TextOf(a.firmware), TextOf(b.firmware));
    Compare(out, FieldKey::OfIdentity(I::Hardware), TextOf(a.hardware), TextOf(b.hardware));
    Compare(out, FieldKey::OfIdentity(I::FrequencyRange), TextOf(a.frequencyRange), TextOf(b.frequencyRange));
    Compare(out, FieldKey::OfIdentity(I::SupportedProtocols), NumberOf(a.supportedProtocols),
            NumberOf(b.supportedProtocols));
}

void CompareSettings(Differences &out, const RadioConfiguration &a, const RadioConfiguration &b)
{
    const QList<FileSetting> as = RadioFileSettings(a);
    const QList<FileSetting> bs = RadioFileSettings(b);
    // Both lists come from the same catalogue rows in the same order, so index i names the same
    // setting on each side.
    for (qsizetype i = 0; i < as.size(); ++i)
        Compare(out, FieldKey::Of(as.at(i).id), ComparedValue(as.at(i)), ComparedValue(bs.at(i)));
}

// The bridge goes by its file keys and file texts, like the settings. The
// password is never shown: only that both sides give one and they differ.
void CompareNetwork(Differences &out, const RadioConfiguration &a, const RadioConfiguration &b)
{
    const QList<FileSetting> as = BridgeFileSettings(a);
    const QList<FileSetting> bs = BridgeFileSettings(b);
    for (qsizetype i = 0; i < as.size(); ++i) {
        const FieldKey key = FieldKey::Of(as.at(i).id);
        // A password is listed only when both sides are known and unequal. A missing or unreadable
        // one on either side gives no difference, and its texts are always the two hidden markers.
        if (!as.at(i).secret)
            Compare(out, key, ComparedValue(as.at(i)), ComparedValue(bs.at(i)));
        else if (a.network.password.IsKnown() && b.network.password.IsKnown() && a.network.password != b.network.password)
            out.append({as.at(i).key, kHidden, NewHiddenValueText(), true, key});
    }
}

struct ChannelTexts {
    Value tx;
    Value rx;
    Value bw;
};

ChannelTexts ChannelOf(const Setting<ChannelTable> &channels, int i)
{
    // An unreadable table gives the same marker in all three columns of every channel, so two
    // unreadable tables differ only if their raw texts differ.
    if (channels.IsUnreadable()) {
        const Value unreadable = UnreadableValueText(channels.Raw());
        return {unreadable, unreadable, unreadable};
    }
    if (!channels.IsKnown())
        return {};
    const ChannelTable &table = channels.Value();
    // Positions past the table's count compare as a value-initialised record.
    const ChannelRecord record = i < table.count ? table.records[static_cast<size_t>(i)] : ChannelRecord{};
    const bool empty = record.txHz == 0 && record.rxHz == 0;
    // TX and RX are always written, as "0.000000" for an empty channel; only BW becomes nullopt.
    return {PlainMHzText(record.txHz), PlainMHzText(record.rxHz),
            empty ? Value() : Value(FileBandwidthText(record.bandwidth))};
}

void CompareChannels(Differences &out, const Setting<ChannelTable> &a, const Setting<ChannelTable> &b)
{
    for (int i = 0; i < kChannelCount; ++i) {
        const ChannelTexts ca = ChannelOf(a, i);
        const ChannelTexts cb = ChannelOf(b, i);
        Compare(out, FieldKey::OfChannel(i, ChannelColumn::Tx), ca.tx, cb.tx);
        Compare(out, FieldKey::OfChannel(i, ChannelColumn::Rx), ca.rx, cb.rx);
        Compare(out, FieldKey::OfChannel(i, ChannelColumn::Bandwidth), ca.bw, cb.bw);
    }
}
} // namespace

std::optional<QString> ComparedValue(const FileSetting &setting)
{
    switch (setting.state) {
    case FileSetting::State::Known:
        return setting.text;
    case FileSetting::State::Unreadable:
        return UnreadableValueText(setting.raw);
    case FileSetting::State::Absent:
        break;
    }
    return std::nullopt;
}

QList<ConfigurationDifference> DiffConfigurations(const RadioConfiguration &a, const RadioConfiguration &b,
                                                  bool withIdentity)
{
    Differences out;
    // Without `withIdentity` the identity is skipped entirely. The other three groups always run,
    // in this order.
    if (withIdentity)
        CompareIdentity(out, a.identity, b.identity);
    CompareSettings(out, a, b);
    CompareNetwork(out, a, b);
    CompareChannels(out, a.channels, b.channels);
    return out;
}

QString ChannelFieldName(int channel)
{
    constexpr int kChannelNumberDigits = 3;
    return QStringLiteral("CH ") + IntToZeroPadded(channel, kChannelNumberDigits);
}

QString FieldNameOf(const FieldKey &key)
{
    switch (key.kind) {
    case FieldKey::Kind::Setting:
        return QLatin1String(SettingRowOf(key.setting).fileKey);
    case FieldKey::Kind::Channel: {
        // Indexed by the column's underlying value, so the entries must follow the order of
        // ChannelColumn's enumerators.
        static const char *const columns[] = {" TX", " RX", " BW"};
        return ChannelFieldName(key.channel) + QLatin1String(columns[static_cast<int>(key.column)]);
    }
    case FieldKey::Kind::ChannelTable:
        return FieldName::kChannelTable;
    case FieldKey::Kind::Identity: {
        // Likewise indexed by IdentityItem's underlying value.
        static const char *const items[] = {"MODEL", "SN", "FIRMWARE", "HARDWARE", "FREQRANGE", "PROTOCOLS"};
        return QLatin1String(items[static_cast<int>(key.identity)]);
    }
    }
    return QString();
}

QString DifferenceLine(const ConfigurationDifference &difference)
{
    return difference.field + QStringLiteral(": ") + DifferenceValueText(difference.a) + QStringLiteral(" -> ")
           + DifferenceValueText(difference.b);
}

QString HiddenValueText()
{
    return QStringLiteral("(hidden)");
}

QString NewHiddenValueText()
{
    return QStringLiteral("(hidden, new)");
}

QString UnreadableValueText(const QString &raw)
{
    return QStringLiteral("(unreadable: %1)").arg(raw);
}

QString DifferenceValueText(const std::optional<QString> &value)
{
    if (!value)
        return QStringLiteral("(none)");
    // The empty check comes before escaping, so an empty text shows as two quote marks rather than
    // as nothing.
    if (value->isEmpty())
        return QStringLiteral("\"\"");
    return EscapedText(*value);
}
