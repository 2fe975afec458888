#pragma once

#include "files/RadioSettingsTexts.h"

#include <QString>
#include <QStringList>

#include <QList>

#include <array>
#include <utility>

// The three cell texts of one channel, raw as the grid holds them.
struct ListingChannel {
    QString tx;
    QString rx;
    QString bandwidth;
};

// Everything the exported listing shows, as texts of the window.
struct ListingContent : RadioSettingsTexts {
    static constexpr int kChannels = 200;

    QString programName; // file name of the program, no folder
    QString versionText;
    QString dateTimeText;
    QString serialNumber; // trimmed by the listing
    QString model;
    QString firmware;
    QString hardware;
    QString frequencyRange;
    // The network bridge's section, label and value per line; empty unless
    // the radio mode is the network bridge. The password is never among them.
    QList<std::pair<QString, QString>> networkBridge;
    std::array<ListingChannel, kChannels> channels;
};

// The listing's texts for a configuration: the identity as the radio
// reported it, the settings as the window shows them (voltages with the
// user's decimal separator) and every channel the table sends in the grid's
// cleaned-up form. Program name, version and date are left to the caller.
ListingContent ListingContentOf(const RadioConfiguration &configuration);

// The lines of the listing, without line ends: 123, and a section of nine
// more for a network bridge.
QStringList ConfigurationListingLines(const ListingContent &content);

// The label with blanks before it up to 40 characters.
QString ListingLabel(const QString &label);
// The text with blanks after it up to `width` characters; never cut.
QString RightFilled(const QString &text, int width);
// "  007 Tx 461.025,000 = Rx 461.025,000  12.5 KHz  ": a Tx text longer than
// 12 characters pushes the rest of the block to the right.
QString ListingChannelBlock(int channel, const ListingChannel &texts);
