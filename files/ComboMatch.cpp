/*
 * Lower-cases both sides and returns the first item containing the trimmed value, so "ntrip" picks
 * "1 - NTRIP".
 */
#include "files/ComboMatch.h"

#include "util/TextHelpers.h"

int SelectComboItem(const QStringList &items, int selected, const QString &value)
{
    const QString wanted = TrimBlanks(value).toLower();
    if (wanted.isEmpty())
        return selected;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).toLower().contains(wanted))
            return i;
    }
    return selected;
}
