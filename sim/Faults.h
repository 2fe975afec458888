#pragma once

#include <QList>
#include <QString>

namespace sim {

// What can go wrong on the radio's side of the cable.
enum class FaultKind {
    NoReply,        // the frame goes unheard: not carried out, not answered
    LateReply,      // the answer comes after a long pause
    Noise,          // line noise (never an STX) in front of the answer
    CrLf,           // CR LF in front of the answer
    ShortAck,       // acknowledgements in the five-byte form
    WrongLetter,    // a read reply names the next register letter
    BadChecksum,    // the answer's checksum is off by one
    TruncatedTable, // a read reply announces more value bytes than it holds
    Vanish,         // the device disappears halfway through the answer
    RefusePassword, // even the right password is refused
    DropWrite,      // a write is acknowledged but not stored
    RefuseWrite,    // a write is answered with the refusal status and not stored
    KeepTail,       // a write shorter than the value held keeps the held bytes past its end (old channels stay)
    ChangeOnWrite,  // every write, its own included, changes the target register's value too (a side effect, or
                    // another hand between the read and the write); the target names the register changed
};

// Which frames a fault touches. Empty: every frame it can touch (a
// truncated table: reads of the channel table only). Otherwise one of
//   "wake", "mode", "password", "save"   the command of that name,
//   "R<letter>"                          read requests for that letter,
//   "W<code>"                            writes with that code,
//   "<letter>"                           the register with that read
//                                        letter: its reads and its writes.
struct FaultSpec {
    FaultKind kind = FaultKind::NoReply;
    QString target;
    int count = -1; // how many frames it still touches; -1: no limit

    // "NAME[:TARGET][*COUNT]", e.g. "no-reply", "wrong-letter:e",
    // "no-reply:wake*1", "late-reply:Wq".
    static bool Parse(const QString &text, FaultSpec &spec, QString *error);
    QString ToString() const;
};

QString FaultName(FaultKind kind);
QList<FaultKind> AllFaultKinds();

} // namespace sim
