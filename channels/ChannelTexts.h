#pragma once

#include <QString>
#include <QtGlobal>

class ChannelGridModel;

// The bandwidth texts the program writes into the grid. They are fixed texts,
// not numbers, so they do not follow the user's decimal separator; every
// reader looks only at their first character.
inline const QString kBandwidth25Text = QStringLiteral("25 KHz");
inline const QString kBandwidth125Text = QStringLiteral("12.5 KHz");
inline const QString kBandwidth25CleanText = QStringLiteral("25.0 KHz");

// 25 KHz when the trimmed text starts with "2"; 12.5 KHz for every other
// text, the empty one included.
bool IsWideBandwidthText(const QString &text);

// The grid text of any code: "25 KHz", "12.5 KHz" or, for a code the
// program does not know, "? (code 7)". That form reads back as the same code,
// so a round trip through the grid never turns it into 12.5 KHz unseen.
QString BandwidthCodeText(quint8 code);
// The code a bandwidth cell stands for: the unknown form's own code, else
// the first-character rule above.
quint8 BandwidthCodeOfText(const QString &text);

// A frequency cell as MHz: the leading number, group separators ignored, 0
// when there is none.
double FrequencyTextToMHz(const QString &text);
// MHz as the grid shows it: six decimals, digits grouped on both sides.
QString MHzToFrequencyText(double mhz);

// A row whose trimmed TX and RX texts are both empty carries no channel.
bool IsBlankRow(const ChannelGridModel &grid, int row);
