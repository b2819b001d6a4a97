/*
 * Packs a merge's standard deviation and the account of its sources for the XDI export.
 */
#include "series/MergeXdi.h"

#include "base/NumberText.h"

XdiExtras MergeXdiExtras(const MergeResult& merge)
{
    XdiExtras extras;
    extras.muStdDev = &merge.muStdDev;
    extras.comments << merge.title + QStringLiteral(", mu x and its standard deviation between the scans");
    // The one arg() call fills all three places together, so a "%2" in a file name stays as it is.
    for (const MergedSource& s : merge.sources)
        extras.comments << QStringLiteral("merged: %1  dTheta %2 deg  shift %3 eV at the edge")
                               .arg(s.file, ShortForm(s.dTheta), QString::number(s.shiftEv, 'f', 3));
    return extras;
}
