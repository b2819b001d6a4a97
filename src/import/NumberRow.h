#pragma once
// One line of a text data file as a row of numbers, for the formats whose data are columns of
// decimal numbers (XDI, plain column files). Items are separated by blanks and tabs and, where
// the format allows them, by commas; a separator at the end of the line adds no item.
#include <QByteArray>
#include <QByteArrayView>
#include <vector>

struct NumberRow {
    std::vector<double> values;  // the items read, up to the first that is not a number
    QByteArray badItem;          // that item; empty when every item is a finite number
    int items = 0;               // the number of items on the line

    bool allNumbers() const { return badItem.isEmpty() && items > 0; }
};

NumberRow SplitNumberRow(QByteArrayView line, bool commas);
// A finite decimal number written as C writes one ("1", "-2.5", "3e-4"), the whole item; "nan",
// "inf" and numbers with a decimal comma are not.
bool ReadDecimal(QByteArrayView item, double& value);
