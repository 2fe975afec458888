#pragma once

#include "app/core/WriteSelection.h"
#include "config/RadioConfiguration.h"
#include "files/ConfigurationDiff.h"

#include <QList>
#include <QStringList>

// What an upload changes in a radio: each value the radio holds that the
// configuration sent replaces, named as a comparison of the two names it
// (the radio's value as `a`, the new one as `b`, passwords hidden), and the
// writes that make exactly those changes. What the user is shown and what
// the radio is sent come from this one value, so they cannot disagree.
struct UploadChanges {
    QList<ConfigurationDifference> differences;
    WriteSelection writes;

    int Count() const { return static_cast<int>(differences.size()); }
    // "{field}: {radio's value} -> {new value}", one per difference.
    QStringList Lines() const;
};

// The changes an upload of `sent` makes to a radio that holds `held` (read
// whole, its bridge too when `sent` has one). Only what an upload writes
// counts: the bridge when `sent` has one, the password when `sent` gives
// it, the channel table when `sent` has channels (its records and its
// count).
UploadChanges ChangesOfUpload(const RadioConfiguration &held, const RadioConfiguration &sent);
