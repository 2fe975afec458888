#pragma once

#include "radio/TavoRadio.h"

#include <QString>

// One register read into a single number or text that starts out as the
// caller's, so a failed read shows whether it was left alone.
inline bool ReadNumber(TavoRadio &radio, RegisterId id, int &number)
{
    RegisterReading reading;
    reading.number = number;
    const bool ok = radio.ReadValue(id, reading);
    number = reading.number;
    return ok;
}

inline bool ReadText(TavoRadio &radio, RegisterId id, QString &text)
{
    RegisterReading reading;
    reading.text = text;
    const bool ok = radio.ReadValue(id, reading);
    text = reading.text;
    return ok;
}
