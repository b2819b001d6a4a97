#pragma once
// The largest raw files the readers take, 32767 points each, built by the synthetic generators:
// a KEK-PF 9809 file of three channels (Io and two I channels, so the channel dialog is asked), a
// SPring-8 BL01B1 "v1b" file and a Technos EXAC-800 PC file.
#include "store/MeasHeader.h"
#include "synth/Pf9809Synth.h"
#include "synth/Spring8Synth.h"
#include "synth/Synth.h"
#include "synth/TechnosSynth.h"

#include <cmath>

inline QByteArray LargestPf9809File()
{
    Pf9809Recipe recipe;
    recipe.scan.points = kMaxPoints;
    recipe.iChannels = 2;
    return WritePf9809(MakePf9809Data(recipe));
}

inline QByteArray LargestSpring8File()
{
    SynthScan scan;
    scan.points = kMaxPoints;
    return Spring8FileBytes(MakeSpring8Synth(QStringLiteral("v1b"), QStringLiteral("Transmission"), scan));
}

inline QByteArray LargestTechnosPcFile()
{
    TechnosPcFile f = MakeTechnosPcFile();
    SynthScan scan;
    scan.points = kMaxPoints;
    f.points.clear();
    for (const SynthPoint& p : MakeSynthScan(scan))
        f.points.push_back(
            {std::round(p.energy * 100.0) / 100.0, std::round(p.io * f.ioTime), std::round(p.i * f.iTime)});
    f.announcedPoints = kMaxPoints;
    return f.bytes();
}
