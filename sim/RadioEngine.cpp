/*
 * Turns cable bytes into radio answers. Receive splits the bytes into frames and logs each one.
 * For every sound frame it works out a fault target, lets Execute run the command against the
 * phase and the register state, and has Shape turn the resulting Plan into reply bytes. Execute
 * dispatches to Wake, CheckPassword, Read and Write, which move m_phase from Asleep through Awake
 * and ModeRequested to Programming and read or change m_state. Faults are spent through TakeFault
 * at each point where they can strike, in a fixed order within one frame. Every public method
 * takes m_mutex, and the private helpers run only under the lock that Receive holds.
 */
#include "sim/RadioEngine.h"

#include "sim/SimRegisters.h"
#include "sim/SimWire.h"

#include <QDate>
#include <QMutexLocker>

namespace sim {

namespace {

// Status bytes of the acks: awake, programming mode granted, accepted, refused, and error for
// anything the radio cannot carry out.
constexpr char kStatusAwake = 'w';
constexpr char kStatusProgramMode = 'c';
constexpr char kStatusAccepted = 'a';
constexpr char kStatusRefused = 'r';
constexpr char kStatusError = 'e';

// Mode words of an "M" frame, read by WordAt from payload bytes 2 and 3.
constexpr quint16 kWakeUp = 1;
constexpr quint16 kProgramMode = 2;
constexpr int kPasswordDigits = 8;

// Line noise: no STX in it, so the reply behind it can still be found.
QByteArray Noise(int count)
{
    static const char pattern[] = "\xFF\x00\x55\xAA\x13\x7E\x80\x20\xE5\x0F\x41\x03\x99\x6C\xC3\x01";
    QByteArray noise;
    // Cycles through the pattern from its start for `count` bytes; sizeof minus one leaves out the
    // string's closing NUL, and a count of 0 gives an empty array.
    for (int i = 0; i < count; ++i)
        noise.append(pattern[i % (sizeof pattern - 1)]);
    return noise;
}

// An empty fault target covers every frame and an equal one covers its own. A single register
// letter covers that register's reads and writes, so "e" matches "Re" and "W" followed by that
// register's write code. A letter never matches wake, mode, password or save, which are longer
// than two characters, and a register whose write code is 0 matches reads only.
bool TargetMatches(const QString &wanted, const QString &target)
{
    if (wanted.isEmpty() || wanted == target)
        return true;
    if (wanted.size() != 1 || target.size() != 2)
        return false;
    const SimRegister *reg = RegisterByRead(wanted.at(0).toLatin1());
    const char kind = target.at(0).toLatin1();
    const char code = target.at(1).toLatin1();
    return reg && ((kind == 'R' && code == reg->read) || (kind == 'W' && reg->write && code == reg->write));
}

// A byte register takes exactly one byte and a channel table takes whole records up to its
// capacity. Text and word registers take anything up to capacity, an empty value included.
bool ValueFits(const SimRegister &reg, const QByteArray &value)
{
    switch (reg.kind) {
    case ValueKind::Byte:
        return value.size() == 1;
    case ValueKind::Channels:
        return value.size() % kChannelRecordSize == 0 && value.size() <= reg.capacity;
    case ValueKind::Text:
    case ValueKind::Word:
        return value.size() <= reg.capacity;
    }
    return false;
}

} // namespace

// The outcome of one command before faults shape it into bytes: either a read with its letter and
// value, or an ack with a status and two detail bytes. A default Plan is an error ack with zero
// details.
struct RadioEngine::Plan {
    bool isRead = false;
    char status = kStatusError;
    char detail1 = 0;
    char detail2 = 0;
    char letter = 0;
    QByteArray value;

    static Plan Ack(char status, char detail1, char detail2)
    {
        Plan p;
        p.status = status;
        p.detail1 = detail1;
        p.detail2 = detail2;
        return p;
    }
    static Plan ReadOf(char letter, const QByteArray &value)
    {
        Plan p;
        p.isRead = true;
        p.letter = letter;
        p.value = value;
        return p;
    }
    // Refusal naming the command by its first two payload bytes.
    static Plan Refuse(const QByteArray &payload)
    {
        return Ack(kStatusError, ByteAt(payload, 0), ByteAt(payload, 1));
    }
};

// Only well-formed sizes give a target. A 4-byte M gives wake or mode by its word, and any other
// word gives nothing. P gives password at any length, a 3-byte R gives R plus the letter, and a W
// of 5 bytes or more gives save or W plus the code at byte 4.
QString FaultTargetOf(const QByteArray &payload)
{
    const char command = ByteAt(payload, 0);
    if (command == 'M' && payload.size() == 4) {
        const quint16 mode = WordAt(payload, 2);
        return mode == kWakeUp ? QStringLiteral("wake") : mode == kProgramMode ? QStringLiteral("mode") : QString();
    }
    if (command == 'P')
        return QStringLiteral("password");
    if (command == 'R' && payload.size() == 3)
        return QStringLiteral("R") + QLatin1Char(payload.at(2));
    if (command == 'W' && payload.size() >= 5)
        return payload.at(4) == kSaveCode ? QStringLiteral("save") : QStringLiteral("W") + QLatin1Char(payload.at(4));
    return QString();
}

RadioEngine::RadioEngine(const RadioState &state, const EngineOptions &options)
    : m_state(state)
    , m_options(options)
{
}

QList<SimReply> RadioEngine::Receive(const QByteArray &bytes)
{
    // The lock is held for the whole batch, so a test thread cannot change faults, phase or state
    // while a frame is being handled.
    QMutexLocker lock(&m_mutex);
    QList<SimReply> replies;
    // Feed hands back only the frames these bytes complete; an unfinished frame stays in the
    // splitter until more bytes come or DropPartialFrame resets it.
    for (const QByteArray &frame : m_splitter.Feed(bytes)) {
        const bool sound = FrameIsSound(frame);
        m_frames.append({frame, sound});
        // Unsound frames are logged but neither executed nor answered.
        if (!sound)
            continue;
        const QByteArray payload = PayloadOf(frame);
        const QString target = FaultTargetOf(payload);
        // A no-reply fault skips Execute as well, so the command has no effect; for example, a
        // swallowed password frame leaves the phase as it was.
        if (TakeFault(FaultKind::NoReply, target))
            continue;
        replies.append(Shape(Execute(payload, target), target));
    }
    return replies;
}

void RadioEngine::DropPartialFrame()
{
    QMutexLocker lock(&m_mutex);
    m_splitter.Reset();
}

// Faults are searched in list order and only the first match is spent. A count of 0 means used up,
// and a negative count is never decremented, so it strikes on every matching frame. A count of 2
// strikes twice and then stays at 0.
bool RadioEngine::TakeFault(FaultKind kind, const QString &target, bool untargetedApplies)
{
    for (FaultSpec &fault : m_faults) {
        if (fault.kind != kind || fault.count == 0 || !TargetMatches(fault.target, target))
            continue;
        if (fault.target.isEmpty() && !untargetedApplies)
            continue;
        if (fault.count > 0)
            --fault.count;
        return true;
    }
    return false;
}

RadioEngine::Plan RadioEngine::Execute(const QByteArray &payload, const QString &target)
{
    // With requireProgrammingMode off, reads and writes are carried out in any phase, Asleep
    // included.
    const bool programming = m_phase == Phase::Programming || !m_options.requireProgrammingMode;
    switch (ByteAt(payload, 0)) {
    case 'M':
        return Wake(payload);
    case 'P':
        return CheckPassword(payload, target);
    case 'R':
        return programming ? Read(payload) : Plan::Refuse(payload);
    case 'W':
        // A write refused for lack of login names byte 3 and the code at byte 4 as its details, as
        // a write's own error acks do, rather than the first two payload bytes.
        return programming ? Write(payload) : Plan::Ack(kStatusError, ByteAt(payload, 3), ByteAt(payload, 4));
    default:
        return Plan::Refuse(payload);
    }
}

RadioEngine::Plan RadioEngine::Wake(const QByteArray &payload)
{
    // Only a 4-byte frame starting "Ma" is a mode request; the word in bytes 2 and 3 picks the
    // mode and is echoed back as the ack details.
    if (payload.size() != 4 || payload.at(1) != 'a')
        return Plan::Refuse(payload);
    const quint16 mode = WordAt(payload, 2);
    // A wake-up is accepted in any phase and resets the phase to Awake, which ends programming
    // mode.
    if (mode == kWakeUp) {
        m_phase = Phase::Awake;
        return Plan::Ack(kStatusAwake, payload.at(2), payload.at(3));
    }
    // A programming-mode request needs a radio that is already awake (any phase but Asleep),
    // unless login is off.
    if (mode == kProgramMode && (m_phase != Phase::Asleep || !m_options.requireProgrammingMode)) {
        m_phase = Phase::ModeRequested;
        return Plan::Ack(kStatusProgramMode, payload.at(2), payload.at(3));
    }
    return Plan::Refuse(payload);
}

RadioEngine::Plan RadioEngine::CheckPassword(const QByteArray &payload, const QString &target)
{
    // A well-formed password frame is 12 bytes: "Pb", the word 8, then the eight digits, which are
    // compared with the configured password.
    const bool shaped = payload.size() == 4 + kPasswordDigits && payload.at(1) == 'b'
                        && WordAt(payload, 2) == kPasswordDigits;
    const bool asked = m_phase == Phase::ModeRequested || !m_options.requireProgrammingMode;
    const bool right = shaped && payload.mid(4) == m_options.password;
    // The fault is spent only on a password that would have passed.
    if (asked && right && !TakeFault(FaultKind::RefusePassword, target)) {
        m_phase = Phase::Programming;
        return Plan::Ack(kStatusAccepted, ByteAt(payload, 2), ByteAt(payload, 3));
    }
    // Any refusal, whether for wrong digits or for no pending request, drops an awake radio back
    // to Awake, so programming mode must be asked for again; an asleep radio stays asleep.
    if (m_phase != Phase::Asleep)
        m_phase = Phase::Awake;
    return Plan::Ack(kStatusRefused, ByteAt(payload, 2), ByteAt(payload, 3));
}

RadioEngine::Plan RadioEngine::Read(const QByteArray &payload)
{
    // A read is exactly 3 bytes: "R", 0x01 and the register's read letter; an unknown letter is
    // refused.
    if (payload.size() != 3 || payload.at(1) != 0x01)
        return Plan::Refuse(payload);
    const SimRegister *reg = RegisterByRead(payload.at(2));
    if (!reg)
        return Plan::Refuse(payload);
    // A register that was never set reads as an empty value, because the QMap lookup in
    // RadioState::Value gives a default-constructed array for missing keys.
    return Plan::ReadOf(reg->read, m_state.Value(reg->read));
}

RadioEngine::Plan RadioEngine::Write(const QByteArray &payload)
{
    // "W", count, 0x01, code, then nothing or the value length and value.
    const char code = ByteAt(payload, 4);
    Plan refused = Plan::Ack(kStatusError, 0x01, code);
    // The word at bytes 1-2 counts the bytes after it, so it must equal size minus 3. Example:
    // writing a 3-byte value gives a 10-byte payload with count 7 and a length word of 3 at bytes
    // 5-6, since 10 minus 7 is 3. A bare write is 5 bytes with count 2.
    if (payload.size() < 5 || WordAt(payload, 1) != payload.size() - 3 || payload.at(3) != 0x01)
        return refused;
    QByteArray value;
    // Past 5 bytes, a length word must follow and must match the remaining bytes exactly, so a
    // 6-byte payload is refused.
    if (payload.size() != 5) {
        if (payload.size() < 7 || WordAt(payload, 5) != payload.size() - 7)
            return refused;
        value = payload.mid(7);
    }
    // Save takes no value; it counts the save and stamps register 's' with today's date in ISO
    // form.
    if (code == kSaveCode) {
        if (!value.isEmpty())
            return refused;
        ++m_saveCount;
        m_state.SetValue('s', QDate::currentDate().toString(Qt::ISODate).toLatin1());
        return Plan::Ack(kStatusAccepted, 0x01, code);
    }
    const SimRegister *reg = RegisterByWrite(code);
    if (!reg || !ValueFits(*reg, value))
        return refused;
    const QString target = QStringLiteral("W") + QLatin1Char(code);
    // Write faults are tried in this order and the first one that strikes decides. Refuse-write
    // acks 'r' and stores nothing; drop-write acks 'a' but also stores nothing, so a later read
    // still shows the old value.
    if (TakeFault(FaultKind::RefuseWrite, target))
        return Plan::Ack(kStatusRefused, 0x01, code);
    if (TakeFault(FaultKind::DropWrite, target))
        return Plan::Ack(kStatusAccepted, 0x01, code);
    const QByteArray held = m_state.Value(reg->read);
    // Keep-tail is spent only when the held value is longer. Example: holding 10 bytes and writing
    // 4 stores the 4 new bytes followed by held bytes 4 to 9, 10 bytes in all.
    if (held.size() > value.size() && TakeFault(FaultKind::KeepTail, target))
        value += held.mid(value.size());
    m_state.SetValue(reg->read, value);
    // Change-on-write faults run only after a value has been stored, never after a refused,
    // dropped or save write.
    ChangeOnWrite();
    return Plan::Ack(kStatusAccepted, 0x01, code);
}

void RadioEngine::ChangeOnWrite()
{
    // Unlike TakeFault, every live change-on-write fault strikes on each stored write, whatever
    // register was written; the first character of the fault's target names the register it
    // alters.
    for (FaultSpec &fault : m_faults) {
        if (fault.kind != FaultKind::ChangeOnWrite || fault.count == 0)
            continue;
        const SimRegister *changed = RegisterByRead(fault.target.at(0).toLatin1());
        if (changed == nullptr || changed->kind == ValueKind::Channels)
            continue;
        if (fault.count > 0)
            --fault.count;
        QByteArray value = m_state.Value(changed->read);
        // Text alternates between "CHANGED" and "OTHER", cut to the register's capacity, so each
        // strike gives a value other than the one held. Byte and word values get the lowest bit of
        // their last byte flipped, and an empty value stays empty.
        if (changed->kind == ValueKind::Text) {
            // Another text of the register's length, never the one held.
            const QByteArray other = value.startsWith("CHANGED") ? QByteArray("OTHER") : QByteArray("CHANGED");
            value = other.left(changed->capacity);
        } else if (!value.isEmpty()) {
            value[value.size() - 1] = static_cast<char>(value.at(value.size() - 1) ^ 1);
        }
        m_state.SetValue(changed->read, value);
    }
}

// Reply faults are spent in the order below, each at most once per reply. The checksum bump counts
// from the end of the frame, before noise or CR LF are put in front, and vanish halves the final
// length, prefix included.
SimReply RadioEngine::Shape(const Plan &plan, const QString &target)
{
    SimReply reply;
    if (plan.isRead) {
        // The announced length stays that of the whole value; the bytes stop
        // halfway, inside a channel record for a table of whole records.
        QByteArray value = plan.value;
        // A truncated-table fault with no target touches only the channel table read. Example: six
        // 9-byte records make 54 bytes, and (54-1)/2 keeps 26, ending eight bytes into the third
        // record; a 1-byte value keeps none.
        if (!value.isEmpty() && TakeFault(FaultKind::TruncatedTable, target, plan.letter == 'r'))
            value.truncate((value.size() - 1) / 2);
        // Wrong-letter answers with the character after the asked letter, while the value stays
        // that of the asked register.
        const char letter = TakeFault(FaultKind::WrongLetter, target) ? char(plan.letter + 1) : plan.letter;
        reply.bytes = ReadReply(letter, quint16(plan.value.size()), value);
    } else if (TakeFault(FaultKind::ShortAck, target)) {
        reply.bytes = ShortAck();
    } else {
        reply.bytes = FullAck(plan.status, plan.detail1, plan.detail2);
    }
    if (TakeFault(FaultKind::BadChecksum, target)) {
        const int at = int(reply.bytes.size()) - 2;
        reply.bytes[at] = char(reply.bytes.at(at) + 1);
    }
    if (TakeFault(FaultKind::Noise, target))
        reply.bytes.prepend(Noise(m_options.noiseBytes));
    if (TakeFault(FaultKind::CrLf, target))
        reply.bytes.prepend("\r\n");
    if (TakeFault(FaultKind::LateReply, target))
        reply.delayMs = m_options.lateReplyMs;
    // vanishAfter is half of the reply's final size; for example, a 20-byte frame with 16 bytes of
    // noise in front is cut off after 18 bytes.
    if (TakeFault(FaultKind::Vanish, target))
        reply.vanishAfter = int(reply.bytes.size() / 2);
    return reply;
}

QList<FaultSpec> RadioEngine::Faults() const
{
    QMutexLocker lock(&m_mutex);
    return m_faults;
}

// Replaces the whole list, counts included, so faults already spent come back with their new
// counts.
void RadioEngine::SetFaults(const QList<FaultSpec> &faults)
{
    QMutexLocker lock(&m_mutex);
    m_faults = faults;
}

// Appended faults come after existing ones, so an earlier fault of the same kind and target is
// spent first.
void RadioEngine::AddFault(const FaultSpec &fault)
{
    QMutexLocker lock(&m_mutex);
    m_faults.append(fault);
}

QList<ReceivedFrame> RadioEngine::Frames() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames;
}

void RadioEngine::ClearFrames()
{
    QMutexLocker lock(&m_mutex);
    m_frames.clear();
}

RadioState RadioEngine::State() const
{
    QMutexLocker lock(&m_mutex);
    return m_state;
}

// Replaces the registers only; the phase, save count, faults and frame log stay as they were.
void RadioEngine::SetState(const RadioState &state)
{
    QMutexLocker lock(&m_mutex);
    m_state = state;
}

RadioEngine::Phase RadioEngine::CurrentPhase() const
{
    QMutexLocker lock(&m_mutex);
    return m_phase;
}

int RadioEngine::SaveCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_saveCount;
}

} // namespace sim
