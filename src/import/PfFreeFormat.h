#pragma once
// Free-format values of the Photon Factory files, which follow their fixed-column header:
// numbers separated by blanks, commas or line ends, read one line at a time so that every line
// end (CR LF, LF or CR) separates values alike.
#include "import/TextReader.h"

#include <QString>
#include <initializer_list>
#include <optional>

class PfFreeFormat {
public:
    // Values are taken from the lines of `in` from its current line on.
    explicit PfFreeFormat(TextReader& in) : in_(in) {}

    // Starts on the next line and passes its first `count` characters (a label).
    bool passLineStart(int count);
    // The next value: the leading number of the next item (0 for an item without one); no value
    // when the file ends first.
    std::optional<double> number();
    // The next values into `targets` in order; false when the file ends first.
    bool numbers(std::initializer_list<double*> targets);
    // Whatever is left of the current line is passed over.
    void dropRestOfLine();

private:
    bool nextLine();
    TextReader& in_;
    QString line_;
    int pos_ = 0;
    bool haveLine_ = false;
};
