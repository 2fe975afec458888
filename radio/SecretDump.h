#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Bytes of a logged exchange that must never show in clear (a password).
struct LogSecrets {
    // Secret bytes of the sent frame, by offset from its STX.
    qsizetype sentFrom = 0;
    qsizetype sentCount = 0;
    // Secret bytes of the reply: everything from this many bytes after the
    // reply's STX to the end; -1 when the reply carries no secret.
    qsizetype replyFrom = -1;
};

// A run of bytes to hide: [from, from + count).
struct MaskedBytes {
    qsizetype from = 0;
    qsizetype count = 0;
};

// HexDump with the bytes [from, from + count) shown as "**" in the hex
// columns and "*" in the text column; the rest is HexDump unchanged.
QString HexDumpMasked(const QByteArray &bytes, qsizetype from, qsizetype count);
QString HexDumpMasked(const QByteArray &bytes, const QList<MaskedBytes> &masks);

// Where received bytes hold the value of a secret register: every read reply
// in them (STX, "R", ..., the letter at 6) whose letter reads a secret
// register, from its value to its ETX. Found by content, so a late reply
// that lands in another exchange, or is tossed as stale, is hidden too.
QList<MaskedBytes> SecretReplyValues(const QByteArray &received);

// The dumps of the sent frame and of the received bytes with `secrets` and
// every secret reply value masked.
QString SentDump(const QByteArray &frame, const LogSecrets &secrets);
QString ReceivedDump(const QByteArray &received, const LogSecrets &secrets = {});
