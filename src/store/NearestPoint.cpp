/*
 * Bisects ascending values until two neighbours enclose the wanted one, then lets bias choose
 * between them.
 */
#include "store/NearestPoint.h"

int NearestPoint(const FloatArray& values, float value, int first, int last, int bias)
{
    // An empty range, or one reaching outside the array, gives first back as it came.
    if (first > last || !values.has(first) || !values.has(last)) return first;
    int lo = first, hi = last, mid = last;
    for (;;) {
        // lo meets mid once hi is lo + 1, or at once when first equals last.
        if (lo == mid) {
            if (bias > 0) return hi;
            if (bias < 0) return lo;
            const float above = values[hi] - value;
            const float below = value - values[lo];
            return above > below ? lo : hi;
        }
        if (value <= values[lo]) return lo;
        if (value >= values[hi]) return hi;
        if (value == values[mid]) return mid;
        if (value < values[mid]) hi = mid;
        else lo = mid;
        mid = (hi + lo) / 2;
    }
}
