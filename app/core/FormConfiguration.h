#pragma once

#include "config/FrequencyRange.h"
#include "config/RadioConfiguration.h"
#include "config/SettingsCatalogue.h"
#include "util/NumberFormat.h"

#include <QStringList>

class FormModel;

// The window's side of the configuration: what the form shows, converted
// to the typed configuration and back. This is the one place that reads the
// texts of the form's edits and grid.

// The window documents defaults for an empty edit (call-sign interval 15,
// voltages 11.5 and 10.5, current channel 0). They are put into the edits
// before a command uses them, so what the window shows is what the radio
// or the file gets.
void FillDocumentedDefaults(FormModel &form, const NumberFormat &format);

struct FormReading {
    RadioConfiguration configuration;
    // One message per text the configuration cannot take, naming the field
    // (or channel), the text as typed and what is allowed.
    QStringList errors;
    // The settings (by their field names) whose texts those messages name;
    // they stay absent in the configuration.
    QStringList unreadFields;
};

// The form as a configuration. A list without a selection is an absent
// setting; texts are read strictly in `format` (voltages take either
// decimal mark, being never grouped). With `radioRange`, channel
// frequencies outside the radio's range cannot be taken either.
FormReading ConfigurationOfForm(const FormModel &form, const NumberFormat &format,
                                const FrequencyRange *radioRange = nullptr);

// Shows a configuration: known values replace what the form shows, a value
// the radio sent that the program cannot show leaves its list unselected
// (an edit shows the raw value), and absent values leave the form as it is.
void ShowConfiguration(FormModel &form, const RadioConfiguration &configuration);

// Shows one setting of a configuration as ShowConfiguration does, whether or
// not the form shows the bridge; the work mode takes the bridge's fields
// with it.
void ShowConfigurationSetting(FormModel &form, const RadioConfiguration &configuration, SettingId id);
