#include "exafs/EdgeTable.h"

void EdgeTable::add(const QString&, const QString&, qint32) {}
const QString& EdgeTable::element(int i) const { return elements_[size_t(i - 1)]; }
const QString& EdgeTable::edge(int i) const { return edges_[size_t(i - 1)]; }
qint32 EdgeTable::energy(int line) const { return energies_[size_t(line)]; }
QString EdgeTable::lineText(int) const { return {}; }
QStringList EdgeTable::lineTexts() const { return {}; }
int EdgeTable::preselect(float) const { return 0; }
int EdgeTable::topLineFor(int) { return 0; }
int EdgeTable::find(const QString&, const QString&) const { return 0; }
std::optional<EdgeTable> EdgeTable::parse(TextReader&) { return std::nullopt; }
