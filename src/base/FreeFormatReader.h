#pragma once
// Free-format values of the raw text files, as the measuring programs' BASIC wrote and read them:
// items separated by blanks, tabs, one comma or a line end (CR LF, LF or CR), so that one value may
// stand on a line of its own or a point may span lines. Two commas with nothing between them
// close an empty item, which reads as 0, so a missing value never shifts the ones after it. An
// item in double quotes may hold blanks and commas.
//
// The reader works at the position of a TextReader: a file reader may read whole lines and
// free-format items from the same text, and go back to a position it noted.
#include "base/TextReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class FreeFormatReader {
public:
    explicit FreeFormatReader(TextReader& in) : in_(in) {}

    // The leading number of the next item (0 for an item without one); no value when the text
    // ends first.
    std::optional<double> number();
    // The same into `out`; false when the text ends first. The form for reading many values.
    bool number(double& out);
    // The next `count` items' numbers into `out`; false when the text ends before the last one.
    bool numbers(double* out, int count);
    // Plain numbers (sign, digits, a point, an exponent: the forms ReadPlainNumber takes, each
    // filling its item) into `out`, until `count` are read or the next item is any other one (an
    // empty item, quoted text, a word) or the text ends: how many were read. The other item is left
    // unread, the reader at its first byte; items end as for numbers(), and the values are those
    // numbers() gives. For a body that is read the short way until the first item it must look at.
    int plainNumbers(double* out, int count);
    // The next item as text, without its quotes; no value when the text ends first.
    std::optional<QString> text();
    // Whether the next item begins with `start` (the reader is left before that item).
    bool nextItemIs(const QByteArray& start);

    // Starts on the next line (the rest of a line already begun is passed over) and passes its
    // first `count` characters, a label; false when there is no line left.
    bool passLineStart(int count);
    // Whatever is left of the current line is passed over.
    void dropRestOfLine();

private:
    // The bytes of the next item, in place; no value at the end of the text.
    std::optional<QByteArrayView> item();
    // The next item's number the general way, as numbers() reads it; false at the end.
    bool oneNumber(double& out);
    bool atLineStart() const;
    void skipBlanksAndLineEnds();

    TextReader& in_;
};

namespace FreeFormatDetail {
// Whether the number loop built for plain x86-64 is used even where the processor has 32-byte
// compares: the tests read every body with both builds, which must give the same bits.
void UseBaselineNumberLoop(bool baseline);
}  // namespace FreeFormatDetail
