#pragma once
// A per-point array whose first index is explicit. The stored spectra number their points from 1,
// and the chi arrays start at the edge point, so indexing by the point number keeps the arithmetic
// of the algorithms as they are written, without "idx - 1" everywhere.
#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>
#include <vector>

// An allocator whose elements start without a value unless one is given: the arrays a reader
// fills point by point need no zeroing first.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {}
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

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
    // Sizes the array to lo..hi without setting any value: for an array that is written in full,
    // or cut to what was written, before it is read.
    void redimUnset(int lo, int hi)
    {
        lo_ = lo;
        data_.clear();
        data_.resize(hi >= lo ? static_cast<size_t>(hi - lo + 1) : 0);
    }
    // Sizes the array to lo..hi keeping the values of the indices that stay.
    void redimPreserve(int lo, int hi)
    {
        if (lo == lo_) {
            // The common case, a first index that stays: in place, new elements cleared.
            data_.resize(hi >= lo ? static_cast<size_t>(hi - lo + 1) : 0, T{});
            return;
        }
        Storage next(hi >= lo ? static_cast<size_t>(hi - lo + 1) : 0, T{});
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
    using Storage = std::vector<T, UnsetAllocator<T>>;
    int lo_ = 1;
    Storage data_;
};

using FloatArray = PointArray<float>;
