#pragma once
// Which columns of a text data file make the spectrum: the energy column and its unit, Io and the
// I columns, what kind of measurement they are, and a reference column. A plain value with every
// answer optional, so that a partly given choice (from the command line or from settings) can be
// completed and checked against the file before it is used.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <variant>

enum class ColumnKind {
    Transmission,  // mu x = ln(Io / I)
    Fluorescence,  // mu x = I / Io
    Yield,         // electron yield, mu x = I / Io
    MuGiven,       // the I column holds mu x itself
};
enum class EnergyUnit { Ev, Kev, Degrees };

struct ColumnChoice {
    std::optional<int> energy;  // column numbers count from 1
    std::optional<EnergyUnit> unit;
    std::optional<QString> crystal;  // for angles: a crystal of the crystal table, e.g. "Si(111)"
    std::optional<int> i0;
    std::optional<QVector<int>> i;  // summed; for MuGiven the one column of mu x
    std::optional<ColumnKind> kind;
    std::optional<int> reference;
    bool operator==(const ColumnChoice&) const = default;
};

// What the column question shows: the file's columns with their labels and first rows.
struct ColumnSetup {
    QString fileName;
    QStringList labels;  // one per column; empty texts where the file has none
    QVector<QVector<double>> firstRows;
    ColumnChoice proposed;  // what the question starts with
    // The proposal comes from labels the file's own standard defines, so a prompter that cannot
    // ask may take it; otherwise only a person or an explicit answer chooses.
    bool proposalTrusted = false;

    int columnCount() const { return int(labels.size()); }
    // "3: itrans", or "3" for a column without a label.
    QString columnName(int number) const;
};

// A choice that is complete and fits the file.
struct ColumnPlan {
    int energy = 1;
    EnergyUnit unit = EnergyUnit::Ev;
    QString crystal;     // angles only
    float dspacing = 0;  // angles only
    ColumnKind kind = ColumnKind::Transmission;
    int i0 = 0;  // 0: none (mu given)
    QVector<int> i;
    int reference = 0;  // 0: none
    // With mu x given: the Io and I columns the intensities come from, when the file has them
    // (0: the spectrum carries no intensities).
    int rateIo = 0, rateI = 0;
};

// The plan of `choice` for a file of `columnCount` columns, or what is missing or wrong, in words
// for the person. Angles need the choice's crystal unless the file gives its spacing
// (`fileSpacing` above 0).
std::variant<ColumnPlan, QString> PlanOf(const ColumnChoice& choice, int columnCount, float fileSpacing = 0);

// The mode prefix of the title: "F-" fluorescence, "E-" electron yield, "" otherwise.
QString ModePrefixOf(ColumnKind kind);

// ---- Written form -------------------------------------------------------------------------
//
// "energy=1,i0=2,i=3,kind=trans,unit=keV,ref=4,i=8+9+10,crystal=Si(111)": columns by number from
// 1 or by label, kind trans, fluor, yield or mu, unit eV, keV or deg. The command line and the
// remembered choices use it.

// The items of the text, checked for their form; the columns stay as written until the file's
// labels are known.
struct ColumnRequest {
    QVector<std::pair<QString, QString>> items;  // key in lower case, value as written
};
std::variant<ColumnRequest, QString> ParseColumnRequest(const QString& text);
// The request's columns found in `labels` (a number from 1, or a label, compared without case).
std::variant<ColumnChoice, QString> ResolveColumnRequest(const ColumnRequest& request,
                                                         const QStringList& labels);
// The written form of a choice, columns by number; unset answers are left out.
QString ColumnChoiceText(const ColumnChoice& choice);
// The key under which a choice is remembered for files with these labels.
QString ColumnLabelsKey(const QStringList& labels);
