#pragma once
// A per-point array whose first index is explicit. The stored spectra number their points from 1,
// and the chi arrays start at the edge point, so indexing by the point number keeps the arithmetic
// of the algorithms as they are written, without "idx - 1" everywhere.
#include <algorithm>
#include <cassert>
#include <vector>

template <typename T>
class PointArray {
public:
    PointArray() = default;
    PointArray(int lo, int hi) { redim(lo, hi); }

    // Sizes the array to lo..hi and clears it (an empty range when hi < lo).
    void redim(int lo, int hi)
    {
        lo_ = lo;
        data_.assign(hi >= lo ? static_cast<size_t>(hi - lo + 1) : 0, T{});
    }
    // Sizes the array to lo..hi keeping the values of the indices that stay.
    void redimPreserve(int lo, int hi)
    {
        std::vector<T> next(hi >= lo ? static_cast<size_t>(hi - lo + 1) : 0, T{});
        for (int i = std::max(lo, lo_); i <= std::min(hi, this->hi()); ++i)
            next[static_cast<size_t>(i - lo)] = (*this)[i];
        lo_ = lo;
        data_ = std::move(next);
    }
    void fill(const T& value) { std::fill(data_.begin(), data_.end(), value); }

    int lo() const { return lo_; }
    int hi() const { return lo_ + static_cast<int>(data_.size()) - 1; }
    int count() const { return static_cast<int>(data_.size()); }
    bool empty() const { return data_.empty(); }
    bool has(int i) const { return i >= lo_ && i <= hi(); }

    T& operator[](int i) { assert(has(i)); return data_[static_cast<size_t>(i - lo_)]; }
    const T& operator[](int i) const { assert(has(i)); return data_[static_cast<size_t>(i - lo_)]; }

    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    bool operator==(const PointArray&) const = default;

private:
    int lo_ = 1;
    std::vector<T> data_;
};

using FloatArray = PointArray<float>;
