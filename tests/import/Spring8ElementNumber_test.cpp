/*
 * Checks that ElementNumber returns the atomic number for a symbol, or 0 for text that names none,
 * and rewrites its argument in place as a capital followed by a lower-case letter or a blank.
 */
#include "import/ElementNumber.h"

#include <gtest/gtest.h>

TEST(ElementNumber, AtomicNumberAndTheSymbolsTwoCharacterForm)
{
    struct Case {
        const char* given;
        qint16 number;
        const char* normalised;
    };
    const Case cases[] = {
        {"H", 1, "H "},     {"He", 2, "He"},   {"Cu", 29, "Cu"},  {"cu", 29, "Cu"},  {"CU ", 29, "Cu"},
        {" k ", 19, "K "},  {"C ", 6, "C "},   {"Sn", 50, "Sn"},  {"U", 92, "U "},   {"Lr", 103, "Lr"},
        // The last element of each period, so that a symbol missing anywhere shifts a number.
        {"Ne", 10, "Ne"},   {"Ar", 18, "Ar"},  {"Kr", 36, "Kr"},  {"Xe", 54, "Xe"},  {"Rn", 86, "Rn"},
        {"Xx", 0, "Xx"},    {"Q", 0, "Q "},    {"Rf", 0, "Rf"},   {"ABC", 0, "ABC"}, {"   ", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        // A new string for each row, because the call changes it: " k " yields 19 and leaves "K ".
        QString symbol = QLatin1String(c.given);
        EXPECT_EQ(ElementNumber(symbol), c.number) << c.given;
        EXPECT_EQ(symbol, QLatin1String(c.normalised)) << c.given;
    }
}
