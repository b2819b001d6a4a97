#pragma once
// The quadratic Savitzky-Golay weights of a window of 2m + 1 equally spaced samples j = -m .. m,
// for the value at offset t from the window's centre (t = 0 the centre, t = -1 .. -m the points
// before it; the points after it are the mirror image).
//
// The numerators are formed in 64-bit integers: at the largest window the smoothing uses
// (m = 163) they pass the range of 32 bits.
#include <optional>
#include <vector>

inline constexpr int kMaxSavGolHalfWidth = 163;

class SavGolWeights {
public:
    // The table for half-width m; none for m < 1, where the formula gives 0 / 0.
    static std::optional<SavGolWeights> forHalfWidth(int m);

    int halfWidth() const { return m_; }
    // W(t, j) for t = -m .. 0 and j = -m .. m.
    double operator()(int t, int j) const { return w_[size_t((t + m_) * (2 * m_ + 1) + (j + m_))]; }

private:
    explicit SavGolWeights(int m);
    int m_;
    std::vector<double> w_;
};
