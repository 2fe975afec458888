#pragma once

#include <QString>
#include <QStringList>

// The position a drop-down list selects for `value`: the first item whose
// text contains the trimmed value, case ignored. When the value is empty or
// no item contains it, the selection stays `selected`.
int SelectComboItem(const QStringList &items, int selected, const QString &value);
