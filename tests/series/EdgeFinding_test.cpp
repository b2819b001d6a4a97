/*
 * Runs FindEdge over synthetic spectra whose true edge energy is known, and checks both its
 * answers and the cases where it must give none. The case tables hold recipes: At sets the table
 * energy and the rise, With changes further settings, and MakeEdgeSpectrum turns the result into a
 * spectrum. The expected edge is the table energy plus the rise. The last test edits the points of
 * a finished spectrum instead, because deletion is a mark on a point.
 */
#include "series/EdgeFinding.h"

#include "synth/EdgeSynth.h"

#include <gtest/gtest.h>

namespace {

struct EdgeCase {
    const char* name;
    EdgeSynthRecipe recipe;
};

// Settings other than these two keep the recipe's defaults, so a case departs from them just in
// what it names.
EdgeSynthRecipe At(double table, double rise)
{
    EdgeSynthRecipe r;
    r.tableEnergy = table;
    r.rise = rise;
    return r;
}

// The recipe comes in by value and change works on that copy, so a table entry can set several
// fields within one expression.
template <typename F>
EdgeSynthRecipe With(EdgeSynthRecipe r, F change)
{
    change(r);
    return r;
}

}  // namespace

// The steepest rise is found where the synthetic edge rises, whatever else the scan holds.
TEST(FindEdge, FindsTheSteepestRise)
{
    const EdgeCase cases[] = {
        {"a clean Cu K foil", At(8979, 0)},
        {"a compound 12 eV up", At(7112, 12)},
        {"a low edge, narrow", At(2472, 3)},
        {"a high edge, broad", At(25514, 7)},
        {"counting noise of 2 % of the step", With(At(8979, 0), [](auto& r) { r.noise = 0.02; })},
        {"a pre-edge glitch twice the step", With(At(8979, 4), [](auto& r) { r.glitch = 2.0; })},
        {"a glitch on the edge itself", With(At(8979, 0),
                                             [](auto& r) {
                                                 r.glitch = 2.5;
                                                 r.glitchAt = 1.0;
                                             })},
        {"a falling glitch deeper than the step", With(At(8979, 0), [](auto& r) { r.glitch = -2.0; })},
        {"a strong pre-edge peak", With(At(4966, 8), [](auto& r) { r.preEdgePeak = 0.8; })},
        {"a pre-edge peak with noise", With(At(7112, 10),
                                            [](auto& r) {
                                                r.preEdgePeak = 0.5;
                                                r.noise = 0.01;
                                            })},
        {"a long pre-edge range", With(At(11564, 2), [](auto& r) { r.below = 1500; })},
        {"sparse points",
         With(At(8979, 5), [](auto& r) { r.preEdgeStep = r.edgeStep = r.exafsStep = 2.75; })},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> edge = FindEdge(MakeEdgeSpectrum(c.recipe));
        // Ends the whole test at the first case without an answer, because the lines below read
        // the optional's value.
        ASSERT_TRUE(edge);
        // The allowance grows with the point spacing at the edge: a step of 2.75 eV gives 1.375
        // eV, while steps up to 0.6 eV get the fixed 0.3 eV.
        const double tolerance = std::max(0.3, c.recipe.edgeStep / 2);
        EXPECT_NEAR(*edge, c.recipe.tableEnergy + c.recipe.rise, tolerance);
    }
}

// No answer where nothing rises clearly above the noise or the background.
TEST(FindEdge, NoAnswerWithoutAClearRise)
{
    const EdgeCase cases[] = {
        {"noise and no edge", With(At(8979, 0),
                                   [](auto& r) {
                                       r.jump = 0;
                                       r.noise = 0.01;
                                   })},
        {"an edge drowned in noise", With(At(8979, 0),
                                          [](auto& r) {
                                              // The noise is set to five times the jump.
                                              r.jump = 0.01;
                                              r.noise = 0.05;
                                          })},
        {"a smooth background only", With(At(8979, 0), [](auto& r) { r.jump = 0; })},
        {"no edge, one glitch", With(At(8979, 0),
                                     [](auto& r) {
                                         r.jump = 0;
                                         r.noise = 0.002;
                                         r.glitch = 1.0;
                                     })},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> edge = FindEdge(MakeEdgeSpectrum(c.recipe));
        // The value is streamed only when the expectation fails, which is when edge holds one.
        EXPECT_FALSE(edge) << *edge;
    }
    EXPECT_FALSE(FindEdge(std::vector<double>{1, 2, 3}, std::vector<double>{0, 1, 2})) << "too few points";
    EXPECT_FALSE(FindEdge(Spectrum{})) << "no points at all";
}

// A glitch of several points survives the median; once the person deletes them, the edge is
// found again.
TEST(FindEdge, LeavesDeletedPointsOut)
{
    Spectrum s = MakeEdgeSpectrum(At(8979, 0));
    int first = 0;
    // Points count from 1, so 0 can mean that none is chosen yet; first ends as the first point
    // above 8919 eV.
    for (int p = 1; p <= s.numPoints(); ++p)
        if (first == 0 && s.Energy[p] > 8979 - 60) first = p;
    for (int p = first; p < first + 4; ++p) s.Mue[p] += 3.0f;
    const std::optional<double> spoilt = FindEdge(s);
    // Passes when no edge is found and also when one is found 1 eV or more away. Were the right
    // edge still found here, the check after the deletion would prove nothing.
    EXPECT_FALSE(spoilt && std::abs(*spoilt - 8979) < 1) << "the wide glitch is taken for the edge";
    // Mue keeps its raised values, so finding the edge again depends on the marks alone.
    for (int p = first; p < first + 4; ++p) s.PointColor[p] = PointDeleted;
    const std::optional<double> edge = FindEdge(s);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(*edge, 8979, 0.3);
}
