#pragma once
// Shared by the export tests: spectra to export, a write that fails while a file is being
// written, and the check that a failure left the folder as it was.
#include "store/Store.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// While it lives, no file of this process may grow beyond `bytes`: a write past that fails as
// a full disk does, whoever runs the test (root included), without touching the machine's disks.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write returns an error instead
        rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

inline QStringList FolderEntries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A raw-data spectrum of `n` points as the open flow leaves it: angles falling from 13.1 degrees,
// energies from the Si(111) crystal, mu x rising, I and Io, every point used, the title of a
// KEK-PF transmission file against the Bragg angle, two scan blocks.
inline Spectrum RawSpectrum(int n)
{
    Spectrum s;
    MeasHeader& h = s.DataHeader;
    MeasHeader::setText(h.SpectrumTitle, QStringLiteral("KEK-PF(Bragg Angle/degree)"));
    MeasHeader::setText(h.SampleText, QStringLiteral("Cu foil 銅箔"));
    MeasHeader::setText(h.DataFileName, QStringLiteral("CUFOIL01.DAT"));
    MeasHeader::setText(h.MeasDate, QStringLiteral("98-10-05"));
    MeasHeader::setText(h.MeasTime, QStringLiteral("09:12"));
    MeasHeader::setText(h.StationName, QStringLiteral("PF-BL7C"));
    MeasHeader::setText(h.CrystalName, QStringLiteral("Si(111)"));
    h.Dspacing = 3.13551f;
    h.RingEnergy = 2.5f;
    h.RingCurrent = 305.6f;
    h.DarkIo = 35.5f;
    h.DarkI = 12.25f;
    h.EdgeEnergy = 8979;
    h.NumBlocks = 2;
    h.block(1) = {13.1f, -0.004f, 1.0f, qint16(n / 2)};
    h.block(2) = {13.1f - 0.004f * float(n / 2), -0.003f, 2.0f, qint16(n - n / 2)};
    h.NumPoints = qint16(n);
    s.dimensionPoints(n, true, false);
    for (int i = 1; i <= n; ++i) {
        s.Angle[i] = 13.1f - 0.004f * float(i - 1);
        s.Energy[i] = 8700.0f + 2.5f * float(i - 1);
        s.Mue[i] = 0.25f + 0.01f * float(i);
        s.IoRate[i] = 200000.0f - float(i);
        s.IRate[i] = 1000.0f + 10.0f * float(i);
    }
    s.keepOriginalMue();
    s.HasIntensity = true;
    s.resetAfterOpen();
    return s;
}
