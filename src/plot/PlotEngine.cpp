#include "plot/PlotEngine.h"

void DrawAxes(PlotSurface& view, PlotSurface&, int, float, float, float&, const AxisLabel&,
              const AxisLabel&, float, float, float&, const AxisLabel&, const AxisLabel&)
{
    view.clear();
}
void DrawAxisLabel(PlotSurface&, const AxisLabel&, const AxisLabel&) {}
float MeasureAxisLabel(const AxisLabel&, PlotSurface&) { return 0; }
float DecadeOf(float) { return 0; }
float TickStep(float) { return 0; }
double ExactDouble(float x) { return x; }
MinMax MinMaxOf(const FloatArray&, int, int) { return {}; }
void NominalRange(float&, float&) {}
