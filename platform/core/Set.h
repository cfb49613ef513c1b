// A set of small enumeration values, stored as a bit mask: font styles, anchors, shift states.
#pragma once

#include <cstdint>
#include <initializer_list>

#pragma GCC visibility push(default)

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E v : values) Include(v);
    }
    static constexpr TSet FromMask(std::uint64_t mask) {
        TSet s;
        s.mask_ = mask;
        return s;
    }

    constexpr bool Contains(E v) const { return (mask_ & Bit(v)) != 0; }
    constexpr TSet& Include(E v) {
        mask_ |= Bit(v);
        return *this;
    }
    constexpr TSet& Exclude(E v) {
        mask_ &= ~Bit(v);
        return *this;
    }
    constexpr bool Empty() const { return mask_ == 0; }
    constexpr std::uint64_t Mask() const { return mask_; }

    friend constexpr TSet operator+(TSet a, TSet b) { return FromMask(a.mask_ | b.mask_); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromMask(a.mask_ & ~b.mask_); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromMask(a.mask_ & b.mask_); }
    friend constexpr bool operator==(TSet a, TSet b) = default;

private:
    // Values outside 0..63 cannot be members; they map to no bit instead of shifting out of range.
    static constexpr std::uint64_t Bit(E v) {
        const auto n = static_cast<std::uint64_t>(v);
        return n < 64 ? (std::uint64_t{1} << n) : 0;
    }
    std::uint64_t mask_ = 0;
};

#pragma GCC visibility pop
