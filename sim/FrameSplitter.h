#pragma once

#include <QByteArray>
#include <QList>

namespace sim {

// Cuts the byte stream from the programmer into command frames, the way the
// radio's firmware does: there is no length at frame level, so the length
// comes from the command itself ("M" is fixed, "P" and "W" carry a count,
// "R" is fixed). An unknown command ends at the first ETX that a matching
// checksum precedes. Bytes in front of STX are line noise and are dropped;
// a frame whose last byte is not ETX is dropped byte by byte until the next
// STX, so one damaged frame cannot swallow the next.
class FrameSplitter {
public:
    // Adds received bytes; returns every frame completed by them, in order,
    // from STX to ETX inclusive. The checksum is not judged here.
    QList<QByteArray> Feed(const QByteArray &bytes);
    // Forgets a partly received frame (the line fell silent in the middle).
    void Reset();
    bool HasPartial() const { return !m_buffer.isEmpty(); }

    // A frame of an unknown command longer than this is taken for noise.
    static constexpr int kLongestUnknownFrame = 4096;

private:
    // Length of the frame at the front of the buffer: > 0 known, 0 not known
    // yet, -1 the front byte cannot start a frame.
    int FrontFrameLength() const;
    int UnknownFrameLength() const;

    QByteArray m_buffer;
};

} // namespace sim
