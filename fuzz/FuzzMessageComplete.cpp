#include "radio/Frame.h"
#include "radio/HexText.h"

#include <cstddef>
#include <cstdint>

// Any byte string must be judged without reading past its end, and a reply
// judged complete must start, after skipped bytes, with STX.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Exact-size copy, so ASan sees any read past the received bytes.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QByteArray reply;
    const bool complete = MessageComplete(bytes, reply);
    if (complete && bytes.indexOf(kSTX) < 0)
        __builtin_trap();
    if (reply.size() != bytes.size() && reply.size() + 2 != bytes.size())
        __builtin_trap();
    (void)HexDump(reply);
    return 0;
}
