#pragma once

#include "config/SettingsCatalogue.h"

class FlagField;
class FormModel;
class ListField;
class TextField;

// The window's field of each setting of the catalogue: a list, an edit or
// a check box; exactly one is set.
struct FormSettingField {
    ListField *list = nullptr;
    TextField *text = nullptr;
    FlagField *flag = nullptr;
};

FormSettingField FormFieldOf(FormModel &form, SettingId id);
