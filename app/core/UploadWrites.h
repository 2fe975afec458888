#pragma once

#include "app/core/DownloadSteps.h"
#include "app/core/WriteSelection.h"
#include "config/RadioConfiguration.h"

#include <QString>

#include <vector>

// A write of the upload, named by the field it writes.
struct UploadWrite {
    QString field;
    RadioStep run;
};

// The writes of an upload of `c`, which must outlive them: the settings in
// the radio's own order, the network bridge when `c` has one (the password
// only when given), the channel table when it has channels, then the
// current channel; of those, the ones `selection` names. The save command
// is not among them.
std::vector<UploadWrite> UploadWrites(TavoRadio &radio, const RadioConfiguration &c,
                                      const WriteSelection &selection = WriteSelection{});
