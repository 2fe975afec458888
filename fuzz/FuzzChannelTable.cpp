#include "FuzzHarness.h"
#include "radio/ChannelWire.h"
#include "radio/ValueEncoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The channel table reply, as the decoder sees it and as ReadChannelTable
// takes it from the port. The counts must stay within the table and the
// bytes that arrived; a read that fails leaves every record zero and the
// count untouched, one that succeeds fills exactly the records it counts.
namespace {
// The whole table is 11 + 200 x 9 = 1811 bytes; longer inputs only add
// trailing bytes, and each costs as much as a whole table to log.
constexpr size_t kLongestReply = 2200;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > kLongestReply)
        return 0;
    const QByteArray reply(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    if (IsReadReplyFor(reply, 'r')) {
        const ChannelTableReply table = ChannelTableOf(reply);
        if (table.count < 0 || table.count > kChannelCount || table.count > table.announced
            || table.announced != table.payloadCount / kChannelRecordBytes || table.present < 0
            || table.present > reply.size() - kReadValueOffset)
            __builtin_trap();
    }

    constexpr int kUntouched = -7;
    ChannelRecords freqs;
    freqs.fill(ChannelRecord{1, 1, 1});
    int count = kUntouched;
    FuzzRadio &fuzz = FuzzRadio::Instance();
    const bool ok = fuzz.Ready({reply}).ReadChannelTable(freqs, count);
    fuzz.Finish();

    const auto zero = [](const ChannelRecord &r) { return r.txHz == 0 && r.rxHz == 0 && r.bandwidth == 0; };
    if (!ok && (count != kUntouched || !std::all_of(freqs.begin(), freqs.end(), zero)))
        __builtin_trap();
    if (ok && (count < 0 || count > kChannelCount || !std::all_of(freqs.begin() + count, freqs.end(), zero)))
        __builtin_trap();
    if (ok && std::any_of(freqs.begin(), freqs.begin() + count,
                          [](const ChannelRecord &r) { return r.txHz > 0xFFFFFFFFull || r.rxHz > 0xFFFFFFFFull; }))
        __builtin_trap();
    return 0;
}
