#pragma once
// Reader of plain column files, as many beamlines and laboratory instruments write them: lines
// of comments or words (the header), a line of column labels (the last header line, with or
// without a comment mark, or none at all), then rows of numbers separated by blanks, tabs or
// commas. The person says which columns are the energy, Io and I, and what was measured.
#include "base/UiText.h"
#include "import/ColumnSpectrum.h"
#include "store/RawReader.h"

#include <QByteArray>
#include <QStringList>
#include <variant>

inline constexpr UiText kColumnsReadTitle{"ReadColumns",
                                          QT_TRANSLATE_NOOP("ReadColumns", "テキストデータ読み込み")};

struct ColumnTable {
    QStringList header;  // the header lines without their comment marks
    QStringList labels;  // one per column, or empty when the file gives none that fit
    ColumnRows data;
    int columns = 0;
};

// The table of a text, or why it is none: "N 行目: ..." for a row whose column count changes.
std::variant<ColumnTable, QString> ParseColumnTable(const QByteArray& bytes);
// Whether the text is a column table of at least two rows of at least two numbers.
bool LooksLikeColumnTable(const QByteArray& bytes);

// What the column question shows for a table, with a first guess from the labels.
ColumnSetup ColumnSetupOf(const ColumnTable& table, const QString& path);
// Asks the columns and checks the answer; no value (told under `title`) when none fits.
// The columns kept in `options` when they fit the file, else those the person chooses (then kept).
std::optional<ColumnPlan> AskColumnPlan(Prompter& prompter, ReadOptions& options, const ColumnSetup& setup,
                                        const QString& title);

// Reads the file into ctx.spectrum. False (told) when it holds no table of numbers, the columns
// are not chosen, or no point is usable.
bool ReadColumnsFile(ReadContext& ctx);
