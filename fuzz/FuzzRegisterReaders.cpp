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

Reader Single(RegisterId id)
{
    return {1, [id](TavoRadio &radio) {
                RegisterReading reading;
                reading.number = kUntouched;
                reading.text = kUntouchedText;
                if (!radio.ReadValue(id, reading) && (reading.number != kUntouched || reading.text != kUntouchedText))
                    __builtin_trap();
            }};
}

Reader Paired(RegisterPair pair)
{
    return {2, [pair](TavoRadio &radio) {
                QString first = kUntouchedText;
                QString second = kUntouchedText;
                const bool ok = radio.ReadValuePair(pair, first, second);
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
        Single(RegisterId::TxPowerLevel),
        Single(RegisterId::LinkRate),
        Single(RegisterId::UartRate),
        Single(RegisterId::CurrentChannel),
        Single(RegisterId::Protocol),
        Single(RegisterId::WorkMode),
        Single(RegisterId::Fec),
        Single(RegisterId::CallSign),
        Single(RegisterId::CallSignInterval),
        Paired(RegisterPair::Voltages),
        Single(RegisterId::ModelName),
        Paired(RegisterPair::Versions),
        Single(RegisterId::SerialNumber),
        Paired(RegisterPair::FrequencyRange),
        Single(RegisterId::LastProgramDate),
        Single(RegisterId::SupportedProtocols),
        Single(RegisterId::ServerType),
        Single(RegisterId::ServerPort),
        Single(RegisterId::ServerAddress),
        Single(RegisterId::MountPoint),
        Single(RegisterId::NtripUser),
        Single(RegisterId::NtripPassword),
        Single(RegisterId::CellularApn),
        Single(RegisterId::ClientAgent),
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
