#include "sim/FrameSplitter.h"

#include "sim/SimWire.h"

namespace sim {

namespace {
// Frame length = STX + payload + checksum + ETX.
constexpr int kFrameOverhead = 3;
// "M", "a", two mode bytes.
constexpr int kModePayload = 4;
// "R", 0x01, letter.
constexpr int kReadPayload = 3;
} // namespace

QList<QByteArray> FrameSplitter::Feed(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    QList<QByteArray> frames;
    for (;;) {
        const int stx = m_buffer.indexOf(kStx);
        if (stx < 0) {
            m_buffer.clear();
            break;
        }
        m_buffer.remove(0, stx);
        const int length = FrontFrameLength();
        if (length == 0 || length > m_buffer.size())
            break;
        if (length < 0 || m_buffer.at(length - 1) != kEtx) {
            m_buffer.remove(0, 1);
            continue;
        }
        frames.append(m_buffer.left(length));
        m_buffer.remove(0, length);
    }
    return frames;
}

void FrameSplitter::Reset()
{
    m_buffer.clear();
}

int FrameSplitter::FrontFrameLength() const
{
    if (m_buffer.size() < 2)
        return 0;
    switch (m_buffer.at(1)) {
    case 'M':
        return kModePayload + kFrameOverhead;
    case 'R':
        return kReadPayload + kFrameOverhead;
    case 'P': // "P", "b", count, digits
        return m_buffer.size() < 5 ? 0 : 4 + WordAt(m_buffer, 3) + kFrameOverhead;
    case 'W': // "W", count, what the count covers
        return m_buffer.size() < 4 ? 0 : 3 + WordAt(m_buffer, 2) + kFrameOverhead;
    default:
        return UnknownFrameLength();
    }
}

int FrameSplitter::UnknownFrameLength() const
{
    // The smallest frame is STX, checksum, ETX; the checksum and the payload
    // before it add up to 0 mod 256.
    quint8 sum = 0;
    const int limit = qMin(int(m_buffer.size()), kLongestUnknownFrame);
    for (int i = 1; i + 1 < limit; ++i) {
        sum = quint8(sum + quint8(m_buffer.at(i)));
        if (m_buffer.at(i + 1) == kEtx && sum == 0)
            return i + 2;
    }
    return m_buffer.size() >= kLongestUnknownFrame ? -1 : 0;
}

} // namespace sim
