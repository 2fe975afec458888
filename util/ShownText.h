#pragma once

#include <QByteArray>
#include <QString>

// Texts that come from files, the command line or the radio end up in
// messages on a terminal or in a box. They may hold anything: control bytes
// that move the cursor or change colours, binary junk, megabytes on one line.

// `text` with every character a terminal or a box would not show as itself
// (control and format characters, line and paragraph separators, lone
// surrogates, unassigned code points) written as \xNN or \u{NNNN}.
QString EscapedText(const QString &text);

// At most `limit` characters of EscapedText(text), followed by "…" when
// anything was left off: what a message quotes of an offending line or value.
QString QuotedExcerpt(const QString &text, int limit = 80);

// Bytes that should be UTF-8 but need not be, such as a file name from the
// command line: each valid UTF-8 sequence as its character (escaped as by
// EscapedText), each other byte as \xNN.
QString ShownBytes(const QByteArray &bytes);

bool IsValidUtf8(const QByteArray &bytes);

// A path as messages show it: native separators, escaped as by EscapedText.
QString ShownPath(const QString &path);
