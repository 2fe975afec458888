#pragma once

#include <QByteArray>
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

// HexDump with the bytes [from, from + count) shown as "**" in the hex
// columns and "*" in the text column; the rest is HexDump unchanged.
QString HexDumpMasked(const QByteArray &bytes, qsizetype from, qsizetype count);

// The dumps of the sent frame and of the received bytes with `secrets`
// masked.
QString SentDump(const QByteArray &frame, const LogSecrets &secrets);
QString ReceivedDump(const QByteArray &received, const LogSecrets &secrets);
