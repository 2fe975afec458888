#pragma once

#include <QByteArray>
#include <QString>

// " XX" for every byte, upper-case hex.
QString HexBytes(const QByteArray &bytes);
// 0x20..0x7E as themselves, every other byte as a middle dot.
QString PrintableText(const QByteArray &bytes);
// 16 bytes a line: offset, hex bytes, printable text at column 58; lines
// joined with CR LF.
QString HexDump(const QByteArray &bytes);
