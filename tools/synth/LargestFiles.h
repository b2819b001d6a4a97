#pragma once
// The largest files the readers take, 32767 points each, built by the synthetic generators: one
// per raw format (a KEK-PF 9809 file of three channels, Io and two I channels, so the channel
// dialog is asked; a SPring-8 BL01B1 "v1b" file) and an XAS spectrum file. The benchmarks read
// them, and tools/make_large_files writes them for the scripts that run the converter.
#include "store/MeasHeader.h"
#include "synth/Pf9809Synth.h"
#include "synth/PfColumnSynth.h"
#include "synth/Spring8Synth.h"
#include "synth/SrsSynth.h"
#include "synth/Synth.h"
#include "synth/TechnosSynth.h"
#include "synth/XasSynth.h"

#include <cmath>

inline SynthScan LargestScan()
{
    SynthScan scan;
    scan.points = kMaxPoints;
    return scan;
}

inline QByteArray LargestPf9809File()
{
    Pf9809Recipe recipe;
    recipe.scan = LargestScan();
    recipe.iChannels = 2;
    return WritePf9809(MakePf9809Data(recipe));
}

inline QByteArray LargestPfColumnFile()
{
    PfColumnRecipe recipe;
    recipe.scan = LargestScan();
    return WritePfColumn(MakePfColumnData(recipe));
}

inline QByteArray LargestSpring8File()
{
    return Spring8FileBytes(
        MakeSpring8Synth(QStringLiteral("v1b"), QStringLiteral("Transmission"), LargestScan()));
}

inline QByteArray LargestSrsFile() { return SrsFileBytes(MakeSrsSynth(LargestScan())); }

// Counts of the whole scan, Io and I of `ioTime` and `iTime` seconds.
inline QVector<TechnosCounts> LargestTechnosCounts(double ioTime, double iTime)
{
    QVector<TechnosCounts> out;
    for (const SynthPoint& p : MakeSynthScan(LargestScan()))
        out.push_back(
            {std::round(p.energy * 100.0) / 100.0, std::round(p.io * ioTime), std::round(p.i * iTime)});
    return out;
}

inline QByteArray LargestTechnosPcFile()
{
    TechnosPcFile f = MakeTechnosPcFile();
    f.points = LargestTechnosCounts(f.ioTime, f.iTime);
    f.announcedPoints = kMaxPoints;
    return f.bytes();
}

inline QByteArray LargestTechnosWsFile()
{
    TechnosWsFile f = MakeTechnosWsFile();
    f.points = LargestTechnosCounts(1.0, 1.0);
    f.set("nod", QByteArray::number(kMaxPoints));
    return f.bytes();
}

inline QByteArray LargestXasFile()
{
    XasSynthRecipe recipe;
    recipe.scan = LargestScan();
    recipe.angleAxis = false;
    return MakeXasFile(recipe);
}

struct LargestFile {
    const char* name;
    QByteArray (*make)();
    bool text;  // the values are written as text (the work-station counts and XAS files are binary)
};
inline constexpr LargestFile kLargestFiles[] = {
    {"LARGEST.9809", LargestPf9809File, true},   {"LARGEST.PFC", LargestPfColumnFile, true},
    {"LARGEST.SP8", LargestSpring8File, true},   {"LARGEST.SRS", LargestSrsFile, true},
    {"LARGEST.TPC", LargestTechnosPcFile, true}, {"LARGEST.TWS", LargestTechnosWsFile, false},
    {"LARGEST.XAS", LargestXasFile, false},
};
