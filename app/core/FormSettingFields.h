#pragma once

#include "config/SettingsCatalogue.h"

#include <QString>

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

// What a setting's field holds, to be put back later: the list's position,
// the edit's text or the tick, whichever the field has.
struct FormSettingValue {
    int index = -1;
    QString text;
    bool flag = false;

    bool operator==(const FormSettingValue &o) const { return index == o.index && text == o.text && flag == o.flag; }
    bool operator!=(const FormSettingValue &o) const { return !(*this == o); }
};

FormSettingValue ValueOfField(const FormSettingField &field);
void RestoreField(const FormSettingField &field, const FormSettingValue &value);
