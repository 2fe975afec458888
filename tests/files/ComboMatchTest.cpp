#include "files/ComboMatch.h"

#include <gtest/gtest.h>

namespace {
const QStringList kModes{QStringLiteral("0 - Transceiver (Tx & Rx)"), QStringLiteral("1 - Tx Only"),
                         QStringLiteral("2 - Rx Only"), QStringLiteral("3 - Repeater"),
                         QStringLiteral("4 - Network Bridge / Repeater")};

TEST(SelectComboItem, SelectsTheFirstItemThatContainsTheValue)
{
    const struct {
        const char *value;
        int selected;
        int expected;
    } cases[] = {
        {"1", -1, 1},                      // a short value takes the first item holding it
        {"1 - Tx Only", -1, 1},            // the written text selects its own item
        {"  rx only ", -1, 2},             // trimmed, case ignored
        {"REPEATER", -1, 3},               // "3 - Repeater" comes before item 4
        {"tx", -1, 0},                     // "(Tx & Rx)" contains it
        {"Satellite", 2, 2},               // no match: the selection stays
        {"", 3, 3},                        // empty value: the selection stays
        {"   ", -1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SelectComboItem(kModes, c.selected, QString::fromUtf8(c.value)), c.expected) << c.value;
}

TEST(SelectComboItem, AnEmptyListKeepsTheSelection)
{
    EXPECT_EQ(SelectComboItem({}, -1, QStringLiteral("1")), -1);
}
} // namespace
