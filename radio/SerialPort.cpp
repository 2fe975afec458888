/*
 * Gives the log's name for a parity code from its low 7 bits, so 0x82 reads "Even" and 5 to 127
 * "Parity Undefined".
 */
#include "radio/SerialPort.h"

QString ParityName(int code)
{
    switch (code & 0x7F) {
    case 0:
        return QStringLiteral("None");
    case 1:
        return QStringLiteral("Odd");
    case 2:
        return QStringLiteral("Even");
    case 3:
        return QStringLiteral("Mark");
    case 4:
        return QStringLiteral("Space");
    default:
        return QStringLiteral("Parity Undefined");
    }
}
