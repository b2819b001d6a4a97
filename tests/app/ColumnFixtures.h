#pragma once
// Small files of the column readers over the Cu K edge, for the converter tests.
#include <QByteArray>
#include <cmath>

// A beamline's column file: time, energy in keV, Io, I.
inline QByteArray CopperColumnFile()
{
    QByteArray bytes = "# BL scan of Cu foil\n# time energy_kev i0 itrans\n";
    for (int k = 0; k < 40; ++k) {
        const double e = 8.9 + 0.005 * k;
        const double mu = e > 8.979 ? 1.5 : 0.3;
        bytes += QByteArray::number(k) + "  " + QByteArray::number(e, 'f', 4) + "  100000  " +
                 QByteArray::number(100000 * std::exp(-mu), 'f', 1) + '\n';
    }
    return bytes;
}

// An XDI file in eV whose labels give mu x two ways: i0 with itrans, and i0 with ifluor.
inline QByteArray CopperXdiFile()
{
    QByteArray xdi = "# XDI/1.0 Beamline/2.1\n# Column.1: energy eV\n# Column.2: i0\n# Column.3: itrans\n"
                     "# Column.4: ifluor\n# Element.symbol: Cu\n# Element.edge: K\n# ///\n#----\n"
                     "# energy i0 itrans ifluor\n";
    for (int k = 0; k < 40; ++k)
        xdi += QByteArray::number(8900 + 5 * k) + " 100000 " + QByteArray::number(k < 16 ? 70000 : 25000) +
               " " + QByteArray::number(k < 16 ? 100 : 900) + '\n';
    return xdi;
}
