#pragma once

#include "files/RadioSettingsTexts.h"

class FormModel;

// The radio settings of the form as the file and the listing write them.
RadioSettingsTexts SettingsTextsOf(const FormModel &form);
