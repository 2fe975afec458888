#pragma once

#include <QString>

// Removes every group separator, then reads the whole rest as a decimal
// number with the current decimal separator (blanks around it, a sign and an
// exponent allowed). Raises VexrError "'{text}' is not a valid floating point
// value" (with the text as read, group separators removed) when it is no
// such number or out of range; the empty text included.
double TextToFloatStrict(const QString &text);
