/*
 * Looks up a chemical symbol in a table ordered by atomic number, after bringing the caller's
 * string into the table's two-character form.
 */
#include "import/ElementNumber.h"

#include <array>
#include <string_view>

namespace {
// Periodic-table order; index + 1 is the atomic number. One-letter symbols carry their blank.
constexpr std::array<std::string_view, 103> kSymbols = {
    "H ", "He", "Li", "Be", "B ", "C ", "N ", "O ", "F ", "Ne", "Na", "Mg", "Al", "Si", "P ",
    "S ", "Cl", "Ar", "K ", "Ca", "Sc", "Ti", "V ", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y ", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I ", "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W ", "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U ", "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr",
};
} // namespace

qint16 ElementNumber(QString& symbol)
{
    // The caller's string is changed even when the result is 0: "xx" comes back as "Xx".
    symbol = symbol.trimmed().toUpper();
    if (symbol.size() == 1)
        symbol += u' ';
    else if (symbol.size() == 2)
        symbol[1] = symbol[1].toLower();
    else
        return 0;
    // The padded blank must match too. For example " cu" becomes "CU", then "Cu", found at index
    // 28, which gives 29.
    for (size_t n = 0; n < kSymbols.size(); ++n)
        if (symbol == QLatin1String(kSymbols[n].data(), qsizetype(kSymbols[n].size())))
            return qint16(n + 1);
    return 0;
}
