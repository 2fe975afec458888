#pragma once

#include "app/core/RunOutcome.h"
#include "app/core/Workflows.h"

class FormModel;
class Prompts;

// The window's side of a run: the form mapped into a run's values, the
// outcome mapped back into the form, and the outcome shown.

// The port and cable rate the form names.
RunTarget TargetOfForm(const FormModel &form);

// Downloads into the form: a download that read the whole radio is shown
// in it; any other ending leaves the form as it was. With `report`, the
// outcome is shown (status line and closing box).
RunOutcome DownloadIntoForm(Workflows &workflows, FormModel &form, Prompts &prompts, bool report = true);

// Reads the radio the form names as a download reads it, the network
// bridge too while the form shows it, for a comparison with what the form
// holds: the form is left as it is, but for a radio found at another cable
// rate, whose rate it takes as for a download. The outcome is not shown.
RunOutcome ReadRadioForComparison(Workflows &workflows, FormModel &form);

// Checks the form and uploads it; values that cannot be sent end the run
// before the port is opened.
RunOutcome UploadFromForm(Workflows &workflows, FormModel &form, Prompts &prompts,
                          Workflows::FccAnswer answer = Workflows::FccAnswer::Ask, bool report = true);

// How the run ended, as the window says it: the status line and at most
// one box.
void ShowRunOutcome(Prompts &prompts, const RunOutcome &outcome);
