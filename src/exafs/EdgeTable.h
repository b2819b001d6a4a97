#pragma once
// The table of tabulated K and L absorption-edge energies that the edge selection offers, read
// from the parameter file "AbsEdges.PAR". The list shows "(other)" first, for an edge the table
// does not hold, then one line per entry; line i of the list is entry i of the table, and line 0
// has the energy 0.
#include "base/TextReader.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

inline const QString kEdgeTableFile = QStringLiteral("AbsEdges.PAR");
inline const QString kEdgeTableSignature =
    QStringLiteral("Absorption Edge Energy/eV in Energy Sequence for K and L");
inline const QString kOtherEdgeLine = QStringLiteral("(other)");

class EdgeTable {
public:
    // Appends an entry; element and edge are cut or padded with blanks to two characters, as the
    // header record holds them ("K " for a K edge, "O " for oxygen).
    void add(const QString& element, const QString& edge, qint32 energy);

    // Number of entries n; entries are numbered 1..n.
    int count() const { return static_cast<int>(elements_.size()); }
    const QString& element(int i) const;  // 1..n, two characters
    const QString& edge(int i) const;     // 1..n, two characters
    qint32 energy(int line) const;        // 0..n, eV; 0 for the "(other)" line

    // "(other)" for line 0, else element & ", " & edge with their trailing blanks ("Cu, K ").
    QString lineText(int line) const;
    QStringList lineTexts() const;  // lines 0..n

    // The line the list preselects for an edge energy: the entry whose tabulated energy is
    // nearest the energy rounded to whole eV, a tie at the integer midpoint going to the upper
    // entry; line 1 or 2 below every entry and line n above the last. The entries are in
    // ascending order, as the table's first line promises. 0 for an empty table.
    int preselect(float edgeEnergy) const;
    // The first line the list shows so that the preselected line stands six lines down.
    static int topLineFor(int selectedLine);

    // The line of the entry with this element and edge, compared without case and trailing
    // blanks ("cu", "K"); 0 when the table has none.
    int find(const QString& element, const QString& edge) const;

    // Reads the entries that follow the first line: the count, then element, edge and energy per
    // entry, separated by commas or line ends, strings quoted or not. No value when the count or
    // an energy is not a whole number (or the count is negative), an energy is negative or below
    // the one before it, or the text ends before the last entry: a table read half, or out of
    // order, would offer wrong edges.
    static std::optional<EdgeTable> parse(TextReader& in);

private:
    std::vector<QString> elements_;
    std::vector<QString> edges_;
    std::vector<qint32> energies_{0};  // index = list line; line 0 is "(other)"
};
