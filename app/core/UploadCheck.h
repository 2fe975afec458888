#pragma once

#include "app/core/CommandResult.h"
#include "config/RadioConfiguration.h"
#include "util/NumberFormat.h"

#include <QString>
#include <QStringList>

class FormModel;
class Prompts;

// Everything that must hold before any port is opened for an upload: the
// form read as a configuration, the current channel kept within the table,
// and every value within what the radio can hold. Verify Frequencies runs
// the same checks, so it finds what the upload would refuse.
struct UploadCheck {
    RadioConfiguration configuration;
    QStringList problems; // empty: the configuration may be sent
};

// From the window: fills the documented defaults, converts, bounds the
// current channel (and shows the bound value in its edit). Once a download
// has shown the radio's frequency range, channels outside it are refused
// too. Every value that cannot be sent is in the one list of problems.
UploadCheck CheckFormForUpload(FormModel &form, Prompts &prompts, const NumberFormat &format);

// From a file, without a window: bounds the current channel (quoting it as
// the file gave it) when the file sends channels, then checks. A file
// without channels leaves the radio's table in place, so its current
// channel stays as written (the upload checks it against the radio's table
// that its backup reads).
QStringList CheckConfigurationForUpload(RadioConfiguration &configuration, Prompts &prompts);

// The one message that lists them: "Nothing was sent to the radio. …"
QString RefusalText(const QStringList &problems);

// "Verify Frequencies": the upload's checks, then the FCC check; what either
// finds is shown and logged. Returns the configuration's FCC findings, or
// the problems that stop an upload.
CommandResult VerifyFrequencies(FormModel &form, Prompts &prompts);
