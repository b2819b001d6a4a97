/*
 * Tabulates least-squares parabola weights, one row per offset t and one column per sample j;
 * forHalfWidth guards the private constructor against m < 1.
 */
#include "correct/SavGolWeights.h"

#include <cstdint>

std::optional<SavGolWeights> SavGolWeights::forHalfWidth(int m)
{
    if (m < 1) return std::nullopt;
    return SavGolWeights(m);
}

SavGolWeights::SavGolWeights(int m) : m_(m), w_(size_t((m + 1) * (2 * m + 1)))
{
    const std::int64_t mm = m;
    const std::int64_t a = mm * (mm + 1);
    const std::int64_t c = (2 * mm - 1) * (2 * mm + 3);
    const std::int64_t x = a * (2 * mm + 1) / 3 * c;  // a (2m + 1) is always a multiple of 3
    for (std::int64_t t = -mm; t <= 0; ++t) {
        for (std::int64_t j = -mm; j <= mm; ++j) {
            // For m = 2 and t = 0, a = 6, c = 21 and x = 210, so j = 0 gets 102 / 210 = 17 / 35.
            const std::int64_t numerator =
                a * (3 * a - 5 * j * j - 1) + t * (5 * t * (3 * j * j - a) + c * j);
            w_[size_t((t + mm) * (2 * mm + 1) + (j + mm))] = double(numerator) / double(x);
        }
    }
}
