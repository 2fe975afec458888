#pragma once

#include <QString>

// Takes the next field off the front of `text` and returns it.
//
// The text is trimmed first. A field that starts with a double or single
// quote runs to the matching quote and comes back in double quotes.
// Otherwise the separator characters are tried in the order of the list and
// the first one that occurs anywhere in the text is used, at its first
// occurrence: with " ,\t" the text "1, 461.0" gives the field "1," because a
// blank occurs. An empty list means " ;,\t".
QString NextField(QString &text, const QString &separators);

// Replaces the first occurrence of `find` again and again until none is
// left. Nothing is replaced when `find` is empty or `replacement` contains it
// (either would never end).
QString ReplaceAll(const QString &text, const QString &find, const QString &replacement);

// Upper case for the letters a to z only; every other character stays, so a
// text keeps its length and its one-byte characters.
QString UpperCaseAscii(const QString &text);
