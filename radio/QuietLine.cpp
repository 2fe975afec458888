// The pause before the wake-up, which waits for a quiet line.
#include "radio/TavoRadio.h"

#include "radio/ChannelWire.h"
#include "util/LogSink.h"
#include "util/NumberText.h"
#include "util/Waits.h"

#include <algorithm>

namespace {
// The longest reply the radio sends: a full channel table with its framing.
constexpr int kLongestReply = kChannelCount * kChannelRecordBytes + 16;
constexpr double kBitsPerByte = 11.0;
} // namespace

void TavoRadio::WaitForQuietLine(double pause)
{
    // A transfer stopped or killed in the middle of a long reply leaves the
    // radio sending its rest. Those bytes would spoil the wake-up's reply,
    // so the pause lasts until nothing has come for `pause` seconds, never
    // longer than the longest reply takes on the cable.
    const double cable = m_baud > 0 ? kLongestReply * kBitsPerByte / m_baud : 0.0;
    const double limit = pause + cable;
    const TimeStamp start = Now();
    TimeStamp lastByte = start;
    qsizetype dropped = 0;
    for (;;) {
        const double sinceByte = SecondsSince(lastByte);
        const double left = std::min(pause - sinceByte, limit - SecondsSince(start));
        if (left <= 0 || !m_port->IsOpen())
            break;
        WaitForInput(left);
        if (!m_received.isEmpty()) {
            dropped += m_received.size();
            m_received.clear();
            lastByte = Now();
        }
    }
    if (dropped > 0) {
        LogLine(QStringLiteral("Dropped %1 bytes still arriving from an earlier exchange (%2 s).")
                    .arg(IntToGrouped(dropped), FloatToFixed(SecondsSince(start), 3)));
    }
}
