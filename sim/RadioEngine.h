#pragma once

#include "sim/Faults.h"
#include "sim/FrameSplitter.h"
#include "sim/RadioState.h"

#include <QByteArray>
#include <QList>
#include <QMutex>

namespace sim {

struct EngineOptions {
    // The eight digits the radio accepts after the programming-mode request.
    QByteArray password = "73150462";
    // When false the radio answers reads and writes without the wake-up,
    // programming-mode and password steps (handy for quick tests).
    bool requireProgrammingMode = true;
    // Pause before a late reply: longer than the programmer's longest reply
    // time at 9600 baud (2.9 s for the channel table).
    int lateReplyMs = 3500;
    // Bytes of line noise put in front of a reply.
    int noiseBytes = 16;
};

// What the radio sends back for one frame.
struct SimReply {
    QByteArray bytes;
    int delayMs = 0;      // extra pause before the first byte
    int vanishAfter = -1; // the device disappears after this many bytes
};

struct ReceivedFrame {
    QByteArray raw; // STX to ETX, as received
    bool sound = false; // checksum and ETX right; unsound frames go unanswered
};

// The radio: takes the bytes from the cable, answers whole frames.
//
// Answers (all in frames; the programmer names only some of these bytes,
// the rest are this radio's own choice):
//   wake-up "Ma" 00 01        ack "A" 'w' 00 01, radio awake
//   programming mode "Ma" 00 02  ack "A" 'c' 00 02 (awake radios only)
//   password "Pb" 00 08 digits   ack "A" 'a' 00 08 after a programming-mode
//                                request and with the right digits, else
//                                ack "A" 'r' 00 08 and a new request is due
//   read "R" 01 letter        read reply "R" 01 'z' N letter L value
//   write "W" count 01 code [L value]   ack "A" 'a' 01 code
//   save = write code 'z', no value     ack "A" 'a' 01 'z'; sets the last
//                                       program date to today
// Anything the radio cannot carry out (unknown command or register, a value
// of the wrong size for its register, a read or write before the password)
// gets ack "A" 'e' with the command's first two payload bytes (the code, for
// a write) as details. A frame with a wrong checksum or without its ETX goes
// unanswered. A new wake-up ends programming mode.
//
// Thread-safe: a runner feeds it on its own thread while tests look on.
class RadioEngine {
public:
    enum class Phase { Asleep, Awake, ModeRequested, Programming };

    explicit RadioEngine(const RadioState &state = RadioState::Defaults(), const EngineOptions &options = {});

    // Bytes from the cable; one entry per frame that gets an answer.
    QList<SimReply> Receive(const QByteArray &bytes);
    // Forgets a partly received frame.
    void DropPartialFrame();

    void SetFaults(const QList<FaultSpec> &faults);
    void AddFault(const FaultSpec &fault);
    QList<FaultSpec> Faults() const;

    // Every frame received so far, sound or not, in order.
    QList<ReceivedFrame> Frames() const;
    void ClearFrames();

    RadioState State() const;
    void SetState(const RadioState &state);
    Phase CurrentPhase() const;
    int SaveCount() const;

private:
    struct Plan;

    // Spends one use of the first fault of `kind` that touches `target`;
    // `untargetedApplies` false keeps faults without a target out.
    bool TakeFault(FaultKind kind, const QString &target, bool untargetedApplies = true);
    Plan Execute(const QByteArray &payload, const QString &target);
    Plan Wake(const QByteArray &payload);
    Plan CheckPassword(const QByteArray &payload, const QString &target);
    Plan Read(const QByteArray &payload);
    Plan Write(const QByteArray &payload);
    // What change-on-write faults do to their registers after a write.
    void ChangeOnWrite();
    SimReply Shape(const Plan &plan, const QString &target);

    mutable QMutex m_mutex;
    RadioState m_state;
    EngineOptions m_options;
    FrameSplitter m_splitter;
    QList<FaultSpec> m_faults;
    QList<ReceivedFrame> m_frames;
    Phase m_phase = Phase::Asleep;
    int m_saveCount = 0;
};

// The fault target a command payload answers to ("wake", "R", "Wq", ...);
// empty for commands the radio does not know.
QString FaultTargetOf(const QByteArray &payload);

} // namespace sim
