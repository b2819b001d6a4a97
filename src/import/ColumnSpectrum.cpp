/*
 * Computes a spectrum from the rows of a text data file, following a ColumnPlan.
 * StoreColumnSpectrum turns rows into points with angle, energy, mu x and intensities, leaves out
 * those that give none, and fills the spectrum only if a point remains. Column numbers index the
 * rows without a check, so the plan must already fit their width. SpacingForEnergies finds a
 * lattice spacing at which the energies of a file have a Bragg angle.
 */
#include "import/ColumnSpectrum.h"

#include "import/ReaderToolkit.h"
#include "store/EnergyAngle.h"

#include <QCoreApplication>
#include <cmath>

namespace {

constexpr double kEnergyTimesSpacing = 6199.21363779003;  // E sin(theta) d, eV Å

struct ColumnPoint {
    float angle, energy, mue, io, i;
};

double Value(const std::vector<double>& row, int column) { return row[size_t(column - 1)]; }

// Converts keV only; for a Degrees plan the angle would come back unchanged, which is why PointOf
// handles angles before it gets here.
double EnergyEv(const std::vector<double>& row, const ColumnPlan& plan)
{
    const double x = Value(row, plan.energy);
    return plan.unit == EnergyUnit::Kev ? x * 1000.0 : x;
}

double SumOf(const std::vector<double>& row, const QVector<int>& columns)
{
    double sum = 0;
    for (int c : columns) sum += Value(row, c);
    return sum;
}

// mu x of a row, or no value when its intensities give none (told).
std::optional<float> MueOf(const std::vector<double>& row, const ColumnPlan& plan, BadPoints& bad, int point,
                           double& io, double& i)
{
    i = SumOf(row, plan.i);
    if (plan.kind == ColumnKind::MuGiven) {
        // The sum is mu x itself here and must be saved before i is overwritten with the measured
        // intensity.
        const float mue = float(i);
        io = plan.rateIo ? Value(row, plan.rateIo) : 0;
        i = plan.rateI ? Value(row, plan.rateI) : 0;
        return mue;
    }
    io = Value(row, plan.i0);
    if (plan.kind == ColumnKind::Transmission) {
        // The logarithm needs both intensities: Io = 1000 and I = 100 give ln 10, about 2.303.
        if (!bad.intensitiesUsable(io, i, point)) return std::nullopt;
        return float(std::log(io / i));
    }
    // Fluorescence and yield may be background-subtracted below zero: only Io must be above it.
    if (!bad.intensitiesUsable(io, 1.0, point)) return std::nullopt;
    return float(i / io);
}

std::optional<ColumnPoint> PointOf(const std::vector<double>& row, const ColumnPlan& plan, float c,
                                   BadPoints& bad, int point)
{
    ColumnPoint p{};
    double io = 0, i = 0;
    const std::optional<float> mue = MueOf(row, plan, bad, point, io, i);
    if (!mue) return std::nullopt;
    p.mue = *mue;
    p.io = float(io);
    p.i = float(i);
    if (plan.unit == EnergyUnit::Degrees) {
        p.angle = float(Value(row, plan.energy));
        const std::optional<float> energy = bad.energyAt(c, p.angle, point);
        if (!energy) return std::nullopt;
        p.energy = *energy;
        return p;
    }
    p.energy = float(EnergyEv(row, plan));
    // Zero and negative energies have no Bragg angle and are dropped without asking for one.
    const std::optional<float> angle = p.energy > 0 ? AngleFromEnergy(c, p.energy) : std::nullopt;
    if (!angle) {
        bad.drop(QStringLiteral("E"), point);
        return std::nullopt;
    }
    p.angle = *angle;
    return p;
}

void SetScanValues(Spectrum& s, bool angleAxis)
{
    MeasHeader& h = s.DataHeader;
    const int n = s.numPoints();
    const FloatArray& axis = angleAxis ? s.Angle : s.Energy;
    // The start angle is an angle even on an energy axis, while the scan end and the block below
    // use the axis of the file.
    h.StartAngle = s.Angle[1];
    h.ScanEnd = axis[n];
    h.NumBlocks = 1;
    h.Repetition = 1;
    ScanBlock& block = h.block(1);
    block.PointCount = qint16(n);
    block.StartValue = axis[1];
    // The step is that of the first two points, 8000 and 8005 giving 5; a single point has no
    // second value to read.
    block.StepValue = n < 2 ? 0.0f : axis[2] - axis[1];
    block.CountTime = 0;
}

}  // namespace

float SpacingForEnergies(const ColumnRows& data, const ColumnPlan& plan)
{
    double lowest = 0;
    for (const std::vector<double>& row : data.rows) {
        const double e = EnergyEv(row, plan);
        if (e > 0 && (lowest == 0 || e < lowest)) lowest = e;
    }
    const float si111 = FindCrystal(QStringLiteral("Si(111)"))->dspacing;
    // A Bragg angle needs E times d above the constant, and the lowest energy is the hardest case.
    // Where Si(111) falls short, the next whole number of Å is taken: 1000 eV needs just under
    // 6.2, so 7 is returned.
    if (lowest == 0 || lowest * double(si111) > kEnergyTimesSpacing * 1.0001) return si111;
    return float(std::ceil(kEnergyTimesSpacing * 1.0001 / lowest));
}

bool StoreColumnSpectrum(const ColumnRows& data, const ColumnPlan& plan, float dspacing, Spectrum& s,
                         Prompter& prompter, const QString& title)
{
    if (!CheckPointCount(double(data.rows.size()), title, prompter)) return false;
    const float c = EnergyConstant(dspacing);
    BadPoints bad(prompter);
    std::vector<ColumnPoint> points;
    points.reserve(data.rows.size());
    for (size_t k = 0; k < data.rows.size(); ++k) {
        if (const std::optional<ColumnPoint> p = PointOf(data.rows[k], plan, c, bad, int(k + 1)))
            points.push_back(*p);
    }
    bad.finish();
    if (points.empty()) {
        prompter.message(QCoreApplication::translate("ColumnSpectrum", "使える測定点がありません。"), title,
                         MsgIcon::Critical);
        return false;
    }
    // Given mu x carries intensities only when both of their columns are known.
    const bool intensities = plan.kind != ColumnKind::MuGiven || (plan.rateIo && plan.rateI);
    const int n = int(points.size());
    s.dimensionPoints(n, intensities, false);
    // The spectrum's points count from 1, the vector's from 0; sizing by the points kept leaves no
    // gaps for dropped rows.
    for (int k = 1; k <= n; ++k) {
        const ColumnPoint& p = points[size_t(k - 1)];
        s.Angle[k] = p.angle;
        s.Energy[k] = p.energy;
        s.Mue[k] = p.mue;
        s.MueOrg[k] = p.mue;
        if (intensities) {
            s.IoRate[k] = p.io;
            s.IRate[k] = p.i;
        }
    }
    s.HasIntensity = intensities;
    s.DataHeader.Dspacing = dspacing;
    // Sorting must come before SetScanValues, which reads the start, step and end from the stored
    // order.
    PutInEnergyOrder(s);
    SetScanValues(s, plan.unit == EnergyUnit::Degrees);
    return true;
}
