/*
 * Builds the read-back that follows an upload. ReadBackSteps turns each covered setting, the
 * channel table and the current channel into a deferred step. Each step reads its register through
 * TavoRadio and hands the result to one shared Comparer. The Comparer is first told which setting,
 * or the table, it is comparing (Of or OfTable), then records each comparison into the caller's
 * ReadBackTally and logs a Verify line for every difference. CoveredByUpload decides what the
 * read-back covers, and a covered value the upload did not write that differs is listed in
 * changedUnwritten.
 */
#include "app/core/ReadBack.h"

#include "config/ConfigurationCheck.h"
#include "config/SettingsCatalogue.h"
#include "config/ValueText.h"
#include "radio/ChannelWire.h"
#include "radio/RegisterMap.h"
#include "radio/TavoRadio.h"
#include "radio/ValueEncoding.h"
#include "util/LogSink.h"
#include "util/NumberFormat.h"
#include "util/TextHelpers.h"

#include <optional>

namespace {

// Stands for both sides of a secret setting in the log and the tally, so a differing secret never
// shows its text.
const QString kMasked = QStringLiteral("********");

// Blanks and NULs a radio may pad a text register with do not make a
// difference; everything between them does.
QString Held(const QString &text)
{
    // Trims padding from both ends only: '  AB C' followed by two NULs gives 'AB C', with the
    // inner blank kept. A text of nothing but padding gives an empty string and so matches an
    // empty one.
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto padding = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0); };
    while (first < last && padding(text.at(first)))
        ++first;
    while (last > first && padding(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// The text as it travels to the register: cut to the register's length.
QString SentText(const QString &text, RegisterId id)
{
    // The sent text goes through the same cut and encoding it had on the wire, so a text longer
    // than the register's maxTextLength is compared with what the register could take.
    return AnsiToText(TextValue(text, Register(id).maxTextLength));
}

QString Quoted(const QString &text)
{
    // Quotes keep leading and trailing blanks visible in the log, where the held text appears
    // unpadded-or-not as the radio gave it.
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString RecordText(const ChannelRecord &r)
{
    // Used only for the log and the tally; whether two records are the same is decided by their
    // bytes, not by this text.
    return QStringLiteral("TX %1 RX %2 BW %3")
        .arg(PlainMHzText(r.txHz), PlainMHzText(r.rxHz), BandwidthLogText(r.bandwidth).simplified());
}

// Carries the setting last named by Of and whether the upload wrote it from one step to the next.
// Each step calls Of or OfTable before comparing, or the previous step's setting and written flag
// would apply.
class Comparer {
public:
    Comparer(ReadBackTally &tally, const WriteSelection &written)
        : m_tally(tally)
        , m_writes(written)
    {
    }

    // What the values compared from here on are: a setting, or the channel
    // table. A setting the upload did not write that differs is named in the
    // tally's changedUnwritten, so that it can be written.
    void Of(SettingId id)
    {
        m_setting = id;
        m_written = m_writes.Writes(id);
    }
    void OfTable()
    {
        m_setting.reset();
        m_written = m_writes.WritesTable();
    }

    void Compare(const QString &field, bool same, const QString &sent, const QString &held)
    {
        // Every value counts as compared whether or not it matches; only a mismatch adds a
        // difference.
        ++m_tally.compared;
        if (same)
            return;
        Differs({field, sent, held, m_written});
    }

    void Unreadable(const QString &field, int values = 1)
    {
        // A failed read counts each of its values as both compared and differing, with empty sent
        // and held texts, which VerifyLine prints as 'could not be read back'. For the table,
        // `values` is the number of records sent.
        m_tally.compared += values;
        m_tally.differing += values;
        for (int i = 0; i < values; ++i)
            m_tally.differences.emplace_back(field, QString(), QString(), m_written);
        LogLine(VerifyLine(m_tally.differences.back()));
        NoteUnwritten();
    }

    void Number(const QString &field, bool read, int held, int sent)
    {
        if (!read)
            return Unreadable(field);
        Compare(field, held == sent, QString::number(sent), QString::number(held));
    }

    void Text(const QString &field, bool read, const QString &held, const QString &sent, bool secret = false)
    {
        if (!read)
            return Unreadable(field);
        const bool same = Held(held) == Held(sent);
        Compare(field, same, secret ? kMasked : Quoted(sent), secret ? kMasked : Quoted(held));
    }

    void Volts(const QString &field, bool read, const QString &held, int sentDecivolts)
    {
        if (!read)
            return Unreadable(field);
        // Parsed with '.' as the decimal mark and no group separator: ' 7.5' gives 75 tenths and
        // matches 75 sent. A text that does not parse leaves `known` false and counts as a
        // difference whatever tenths holds.
        qint64 tenths = -1;
        const bool known = ReadDecivolts(Held(held), NumberFormat{QLatin1Char('.'), QChar()}, tenths);
        Compare(field, known && tenths == sentDecivolts, Quoted(VoltageText(sentDecivolts / 10.0)), Quoted(held));
    }

    void Channels(const ChannelTable &sent, bool read, const ChannelRecords &held, int heldCount)
    {
        if (!read)
            return Unreadable(FieldName::kChannelTable, sent.count);
        for (int i = 0; i < sent.count; ++i) {
            const ChannelRecord &s = sent.records[size_t(i)];
            // Records at or past heldCount were not returned by the radio; they differ and show as
            // 'no such channel'.
            const bool present = i < heldCount;
            const ChannelRecord &h = held[size_t(i)];
            // Comparing wire bytes catches any field that RecordText leaves out.
            const bool same = present && ChannelRecordBytes(s) == ChannelRecordBytes(h);
            Compare(QStringLiteral("Channel CH %1").arg(IntToZeroPadded(i, 3)), same, RecordText(s),
                    present ? RecordText(h) : QStringLiteral("no such channel"));
        }
        // Records held beyond the table are one difference, not one each: 10 sent and 12 held adds
        // a single difference and logs CH 010 to CH 011.
        if (heldCount > sent.count) {
            ++m_tally.compared;
            ++m_tally.differing;
            m_tally.differences.emplace_back(FieldName::kChannelTable, QStringLiteral("%1 channels").arg(sent.count),
                                             QStringLiteral("%1 channels").arg(heldCount), m_written);
            LogLine(QStringLiteral("Verify: %1: the radio holds %2 channels beyond the %3 sent (CH %4 to CH %5)")
                        .arg(FieldName::kChannelTable)
                        .arg(heldCount - sent.count)
                        .arg(sent.count)
                        .arg(IntToZeroPadded(sent.count, 3), IntToZeroPadded(heldCount - 1, 3)));
        }
    }

private:
    void Differs(ReadBackDifference difference)
    {
        ++m_tally.differing;
        LogLine(VerifyLine(difference));
        m_tally.differences.push_back(std::move(difference));
        NoteUnwritten();
    }

    void NoteUnwritten()
    {
        // Only a setting the upload did not write is noted; table differences never are, since
        // OfTable clears the setting.
        if (!m_written && m_setting)
            m_tally.changedUnwritten.push_back(*m_setting);
    }

    ReadBackTally &m_tally;
    const WriteSelection &m_writes;
    std::optional<SettingId> m_setting;
    // True until the first Of or OfTable.
    bool m_written = true;
};

} // namespace

QString ReadBackTally::Summary() const
{
    if (differing == 0)
        return QStringLiteral("Read back: all %1 values match.").arg(compared);
    return QStringLiteral("Read back: %1 of %2 values differ; settings not saved.").arg(differing).arg(compared);
}

std::vector<ReadBackStep> ReadBackSteps(TavoRadio &radio, const RadioConfiguration &sent, ReadBackTally &tally,
                                        const WriteSelection &covered, const WriteSelection &written)
{
    // Shared by every step, each holding its own copy of the pointer, so the tally keeps counting
    // after this function returns.
    auto compare = std::make_shared<Comparer>(tally, written);
    std::vector<ReadBackStep> steps;
    // One setting read and compared with what was sent: a number as sent, a
    // text as it was sent (cut to the register's length), a secret's texts
    // never shown.
    const auto readBack = [&](const SettingRead &read) {
        // read.first is the setting to compare; read.second is set only when one register read
        // returns two thresholds.
        const SettingRow &row = *read.first;
        const SettingSlot slot = SlotOf(sent, row);
        if (read.second != nullptr) {
            // One paired read holds both thresholds; each one covered is
            // compared alone.
            const SettingRow &second = *read.second;
            const SettingSlot secondSlot = SlotOf(sent, second);
            // A value gets a step only if an upload writes it for its slot at all and `covered`
            // names it.
            const bool firstCovered = IsWrittenByUpload(row, slot) && covered.Writes(row.id);
            const bool secondCovered = IsWrittenByUpload(second, secondSlot) && covered.Writes(second.id);
            if (!firstCovered && !secondCovered)
                return;
            steps.emplace_back(
                [&radio, compare, &row, &second, slot, secondSlot, pair = read.pair, firstCovered, secondCovered] {
                    QString first;
                    QString last;
                    radio.ReadValuePair(pair, first, last);
                    if (firstCovered) {
                        compare->Of(row.id);
                        // An empty half of the pair counts as unreadable for that threshold alone;
                        // the other is still compared.
                        compare->Volts(row.label, !first.isEmpty(), first, slot.WireNumber());
                    }
                    if (secondCovered) {
                        compare->Of(second.id);
                        compare->Volts(second.label, !last.isEmpty(), last, secondSlot.WireNumber());
                    }
                });
            return;
        }
        if (!IsWrittenByUpload(row, slot) || !covered.Writes(row.id))
            return;
        steps.emplace_back([&radio, compare, &row, slot] {
            RegisterReading reading;
            const bool ok = radio.ReadValue(row.registerId, reading);
            // Of runs even when the read failed, so an unreadable setting still counts toward
            // changedUnwritten.
            compare->Of(row.id);
            if (slot.HoldsText()) {
                compare->Text(row.label, ok, reading.text, SentText(slot.WireText(), row.registerId),
                              row.kind == SettingKind::Secret);
            } else {
                // A flag is on for any byte but 0.
                const int held = row.kind == SettingKind::Flag ? (reading.number != 0 ? 1 : 0) : reading.number;
                compare->Number(row.label, ok, held, slot.WireNumber());
            }
        });
    };
    // Order of reads: settings in write order, the bridge settings only when the sent network is
    // enabled, the channel table, and the current channel last.
    for (const SettingRead &read : ReadsOf(WriteOrder()))
        readBack(read);
    if (sent.network.enabled) {
        for (const SettingRead &read : ReadsOf(BridgeOrder()))
            readBack(read);
    }
    const ChannelTable &table = sent.channels.Value();
    // An empty table, or one the upload does not cover, gets no step.
    if (table.count > 0 && covered.WritesTable()) {
        steps.emplace_back([&radio, &table, compare] {
            ChannelRecords held{};
            int count = 0;
            const bool ok = radio.ReadChannelTable(held, count);
            compare->OfTable();
            compare->Channels(table, ok, held, count);
        });
    }
    for (const SettingRead &read : ReadsOf({SettingId::CurrentChannel}))
        readBack(read);
    return steps;
}

WriteSelection CoveredByUpload(const WriteSelection &written)
{
    // A full upload covers exactly what it writes.
    if (written.everything)
        return written;
    WriteSelection covered;
    covered.everything = false;
    covered.table = written.WritesTable();
    // Otherwise every setting row is covered, written or not, so a value changed on the radio by
    // another write still shows; the table is covered only when written.
    for (const SettingRow &row : SettingRows())
        covered.settings.push_back(row.id);
    return covered;
}
