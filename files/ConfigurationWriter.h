#pragma once

#include "files/RadioSettingsTexts.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One channel row of the grid as it is saved: the grid row number (1..199)
// and the three cell texts as the grid shows them.
struct ConfigurationChannel {
    int row = 0;
    QString tx;
    QString rx;
    QString bandwidth;
};

// Everything a configuration file holds, as texts of the window.
struct ConfigurationContent : RadioSettingsTexts {
    QString serialNumber; // as shown, untrimmed
    QString versionText;
    QString dateTimeText;
    QString path;         // the file's full path, for the comment line
    QVector<ConfigurationChannel> channels; // filled rows only, in row order
};

// The lines of a configuration file, without line ends.
QStringList ConfigurationFileLines(const ConfigurationContent &content);

// "1, 461.025000, 461.025000, 12.5". Frequencies are read from the cells
// with the user's number format and written with "." as decimal point, six
// decimals and no grouping, so a file opens the same under every locale.
QString ConfigurationChannelLine(const ConfigurationChannel &channel);
