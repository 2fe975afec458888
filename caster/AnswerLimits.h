#pragma once

#include <QtGlobal>

// How much of a server's answer the caster test keeps. A server can send
// anything for as long as it likes; the test keeps no more than this, so
// that its memory stays near its own size whatever comes.

// One status line, header line or source-table line. An NTRIP status line
// has under 40 bytes and a source-table entry a few hundred; web servers
// refuse request lines beyond about 8 KiB (Apache 8190, nginx 8192 bytes).
// A longer line is no caster's answer.
constexpr qsizetype kLongestAnswerLine = 8192;

// All header lines of one answer: a caster sends a handful (well under
// 1 KiB), a web server with cookies a few KiB.
constexpr qsizetype kLongestAnswerHead = 16384;

// What the connection holds before the test has taken it: one TCP window.
// Beyond it TCP makes the server wait instead of our memory growing.
constexpr qint64 kAnswerReadBuffer = 65536;

// Mount points kept of a source table; the rest are only counted. A table
// of a large network names some thousands.
constexpr int kMostMountPointsKept = 100;

// Characters a message quotes of a server's text, an escaped control byte
// counted by its shown form.
constexpr int kMostQuotedCharacters = 200;
