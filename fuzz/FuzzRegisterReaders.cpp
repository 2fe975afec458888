#include "FuzzHarness.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Every reader of a register, fed arbitrary reply bytes: the first input
// byte picks the reader, the rest are its replies (see SplitReplies). Nothing
// may read past the reply, a failed single read must leave its output as it
// was, and a paired read empties both outputs first, so a failed one leaves
// at least one of them empty.
namespace {
constexpr int kUntouched = -7;
const QString kUntouchedText = QStringLiteral("untouched");

struct Reader {
    int exchanges;
    std::function<void(TavoRadio &)> run;
};

template <typename T>
Reader Single(bool (TavoRadio::*read)(T &), T sentinel)
{
    return {1, [read, sentinel](TavoRadio &radio) {
                T value = sentinel;
                if (!(radio.*read)(value) && value != sentinel)
                    __builtin_trap();
            }};
}

Reader WithName(bool (TavoRadio::*read)(int &, QString &))
{
    return {1, [read](TavoRadio &radio) {
                int value = kUntouched;
                QString name = kUntouchedText;
                if (!(radio.*read)(value, name) && (value != kUntouched || name != kUntouchedText))
                    __builtin_trap();
            }};
}

Reader Paired(bool (TavoRadio::*read)(QString &, QString &))
{
    return {2, [read](TavoRadio &radio) {
                QString first = kUntouchedText;
                QString second = kUntouchedText;
                const bool ok = (radio.*read)(first, second);
                // Both are emptied first; a failed register leaves its own empty.
                if (first == kUntouchedText || second == kUntouchedText)
                    __builtin_trap();
                if (!ok && !first.isEmpty() && !second.isEmpty())
                    __builtin_trap();
            }};
}

const std::vector<Reader> &Readers()
{
    static const std::vector<Reader> readers = {
        WithName(&TavoRadio::Tavo_GetTxPowerLevel),
        Single(&TavoRadio::Tavo_GetLinkRate, kUntouched),
        Single(&TavoRadio::Tavo_GetUARTRate, kUntouched),
        Single(&TavoRadio::Tavo_GetCurrentChannelNumber, kUntouched),
        Single(&TavoRadio::Tavo_GetProtocol, kUntouched),
        WithName(&TavoRadio::Tavo_GetRadioWorkMode),
        Single(&TavoRadio::Tavo_GetFEC, true),
        Single(&TavoRadio::Tavo_GetFCCID, kUntouchedText),
        Single(&TavoRadio::Tavo_GetFCCIDInterval, kUntouched),
        Paired(&TavoRadio::Tavo_GetWarnDisableVoltage),
        Single(&TavoRadio::Tavo_GetModelName, kUntouchedText),
        Paired(&TavoRadio::Tavo_GetVersions),
        Single(&TavoRadio::Tavo_GetSerialNumber, kUntouchedText),
        Paired(&TavoRadio::Tavo_GetMinMaxFrequencies),
        Single(&TavoRadio::Tavo_GetLastProgramDate, kUntouchedText),
        Single(&TavoRadio::Tavo_GetSupportProtocol, kUntouched),
        Single(&TavoRadio::Tavo_GetServerType, quint8(77)),
        Single(&TavoRadio::Tavo_GetServerPort, kUntouchedText),
        Single(&TavoRadio::Tavo_GetServerAddress, kUntouchedText),
        Single(&TavoRadio::Tavo_GetServerMountPoint, kUntouchedText),
        Single(&TavoRadio::Tavo_GetServerUser, kUntouchedText),
        Single(&TavoRadio::Tavo_GetServerPassword, kUntouchedText),
        Single(&TavoRadio::Tavo_GetServerAPN, kUntouchedText),
        Single(&TavoRadio::Tavo_GetServerAgent, kUntouchedText),
    };
    return readers;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The longest budget of these registers is 100 bytes; a few times that
    // leaves room for replies that overrun it and for noise.
    constexpr size_t kLongestInput = 1024;
    if (size == 0 || size > kLongestInput)
        return 0;
    const Reader &reader = Readers()[data[0] % Readers().size()];
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    FuzzRadio &fuzz = FuzzRadio::Instance();
    reader.run(fuzz.Ready(SplitReplies(rest, reader.exchanges)));
    fuzz.Finish();
    return 0;
}
