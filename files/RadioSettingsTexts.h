#pragma once

#include "config/RadioConfiguration.h"

#include <QString>

// The radio settings as texts: the list labels and the numbers as the window
// shows them. Both the configuration file and the listing carry them. A
// setting that is not known is the empty text, as a list without a
// selection shows.
struct RadioSettingsTexts {
    QString radioMode;
    QString currentChannel;
    QString protocol;
    QString fec; // "Y", "N", or empty when not known
    QString outputPower;
    QString linkRate;
    QString uartRate;
    QString callSign;
    QString callSignInterval;
    QString warningVoltage;
    QString txDisable;
};

// Voltages are written with `decimalSeparator`: "." in files, the user's in
// the listing.
RadioSettingsTexts SettingsTexts(const RadioSettings &settings, QChar decimalSeparator);
