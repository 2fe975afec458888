#pragma once

#include <QString>

// The radio settings as the window shows them: the selected list labels and
// the edit texts. Both the configuration file and the listing carry them.
struct RadioSettingsTexts {
    QString radioMode;
    QString currentChannel;
    QString protocol;
    bool fec = false;
    QString outputPower;
    QString linkRate;
    QString uartRate;
    QString callSign;
    QString callSignInterval;
    QString warningVoltage;
    QString txDisable;
};
