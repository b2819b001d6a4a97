#pragma once
// The converter's answer to the column question of a text data file (a plain column file, an
// XDI file whose labels give mu x more than one way, an SRS file with an energy column):
// --columns 'energy=1,i0=2,i=3,kind=trans[,unit=keV][,ref=4][,i=8+9+10]', columns by number from
// 1 or by label, resolved against each file's labels when it is read.
#include "import/ColumnChoice.h"

#include <QString>
#include <optional>
#include <variant>

inline constexpr const char* kColumnsOptionHelp =
    "The columns of a text data file (plain columns, an SRS file with an energy column, an XDI file "
    "whose labels give mu x more than one way), where the program shows its column dialog: "
    "energy=N,i0=N,i=N,kind=trans|fluor|yield|mu, optionally unit=eV|keV|deg (with crystal=Si(111), "
    "Si(311) or Si(220) for angles), ref=N and several I columns to sum as i=8+9+10. N is a column "
    "number from 1 or a label of the file. A plain column file is not read without it; the message "
    "then lists its columns.";

// The option's text checked for its form; a usage error otherwise.
std::variant<ColumnRequest, QString> ReadColumnsOption(const QString& text);

// The choice for one file, or why the option does not fit it.
std::variant<ColumnChoice, QString> ColumnAnswerFor(const ColumnSetup& setup, const ColumnRequest& request);

// The file's columns, one line each, "  3: itrans  (first value 400)", for the message that asks
// for --columns.
QString ColumnListing(const ColumnSetup& setup);
