#pragma once
// What the detector makes of a file; the values are those other programs of the suite use.
enum FormatCode : int {
    FormatUnknown = 0,
    FormatXasSpectrum = 1,
    FormatNormalizedXas = 2,
    FormatExafsChi = 3,
    FormatFourierTransform = 4,
    FormatPfColumn = 10,
    FormatPf9809 = 11,
    FormatSpring8 = 20,
    FormatTechnosWorkstation = 30,
    FormatTechnosPc = 31,
    FormatSrs = 40,
    FormatFeffChi = 50,
    FormatFeffPath = 51,
    FormatFeffXmu = 52,
    FormatFeffFiles = 53,
    FormatFixedText = 60,
    FormatPfMonoFirst = 61,
    // Text formats of other beamlines, tried when none of the above is recognised.
    FormatXdi = 70,
    FormatColumns = 71,
};
