#pragma once
// Free-format items of a data file's text: numbers separated by blanks, tabs, commas or line
// ends, so that one value may stand on a line of its own or a point may span lines.
#include "import/TextReader.h"

#include <optional>

// Passes over blanks, tabs, commas and line ends.
void SkipItemSeparators(TextReader& in);
// The leading number of the next item (0 when it holds none); no value at the end of the text.
// The comma or line end after the item is passed too, so that the last item of a line leaves the
// reader at the start of the next line.
std::optional<double> ReadItemNumber(TextReader& in);
// The next `count` items' numbers; false when the text ends before the last of them.
bool ReadItemNumbers(TextReader& in, double* out, int count);
// Whether the next item, once the separators are passed, begins with `text`.
bool NextItemIs(TextReader& in, const QByteArray& text);
