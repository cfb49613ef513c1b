#include "platform/raster/RasterOps.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZELK_WIDE_STORES 1
#endif

#include "platform/raster/Surface.h"

namespace {

// The binary and ternary operations as functors over any unsigned width: a row of packed pixels
// is combined eight pixels (three 64-bit words) at a time, which keeps inverting pens and copy
// modes near memory speed, and the rest byte by byte.
template <class T>
T Not(T v) { return static_cast<T>(~v); }

#define ZELK_OP2(Name, expr) \
    struct Name { \
        template <class T> T operator()(T p, T d) const { (void)p; (void)d; return static_cast<T>(expr); } \
    }
ZELK_OP2(OpBlack, 0);
ZELK_OP2(OpWhite, Not<T>(0));
ZELK_OP2(OpNot, Not(d));
ZELK_OP2(OpCopy, p);
ZELK_OP2(OpNotCopy, Not(p));
ZELK_OP2(OpMergePenNot, p | Not(d));
ZELK_OP2(OpMaskPenNot, p & Not(d));
ZELK_OP2(OpMergeNotPen, Not(p) | d);
ZELK_OP2(OpMaskNotPen, Not(p) & d);
ZELK_OP2(OpMerge, p | d);
ZELK_OP2(OpNotMerge, Not<T>(p | d));
ZELK_OP2(OpMask, p & d);
ZELK_OP2(OpNotMask, Not<T>(p & d));
ZELK_OP2(OpXor, p ^ d);
ZELK_OP2(OpNotXor, Not<T>(p ^ d));
#undef ZELK_OP2

#define ZELK_OP3(Name, expr) \
    struct Name { \
        template <class T> T operator()(T p, T s, T d) const { (void)p; (void)s; (void)d; return static_cast<T>(expr); } \
    }
ZELK_OP3(OpNotSrcCopy, Not(s));
ZELK_OP3(OpSrcInvert, s ^ d);
ZELK_OP3(OpSrcAnd, s & d);
ZELK_OP3(OpSrcPaint, s | d);
ZELK_OP3(OpDstInvert, Not(d));
ZELK_OP3(OpBlackness, 0);
ZELK_OP3(OpWhiteness, Not<T>(0));
#undef ZELK_OP3

constexpr std::size_t BlockPixels = 8;  // 24 bytes: three whole 64-bit words
using TBlock = std::uint64_t[3];

// Eight pixels of one colour as the three words they fill, made in registers: built byte by byte
// on the stack and read back as words, the pattern waits on the store buffer each time, which
// costs more than a short row's whole fill.
void RepeatPixel(const std::uint8_t pixel[3], TBlock block) {
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t p = pixel[0] | (std::uint64_t{pixel[1]} << 8) | (std::uint64_t{pixel[2]} << 16);
        block[0] = p | (p << 24) | (p << 48);
        block[1] = (p >> 16) | (p << 8) | (p << 32) | (p << 56);
        block[2] = (p >> 8) | (p << 16) | (p << 40);
    } else {
        std::uint8_t bytes[BlockPixels * 3];
        for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = pixel[i % 3];
        std::memcpy(block, bytes, sizeof bytes);
    }
}

template <class Op>
void ForEachPixel(std::uint8_t* p, std::size_t count, std::ptrdiff_t step, const std::uint8_t pen[3], Op op) {
    if (step == 3) {
        TBlock pattern;
        RepeatPixel(pen, pattern);
        for (; count >= BlockPixels; count -= BlockPixels, p += BlockPixels * 3) {
            TBlock d;
            std::memcpy(d, p, sizeof d);
            for (int w = 0; w < 3; ++w) d[w] = op(pattern[w], d[w]);
            std::memcpy(p, d, sizeof d);
        }
    }
    for (std::size_t i = 0; i < count; ++i, p += step) {
        p[0] = op(pen[0], p[0]);
        p[1] = op(pen[1], p[1]);
        p[2] = op(pen[2], p[2]);
    }
}

#if defined(ZELK_WIDE_STORES)
// Whether 32-byte stores may be used: the build targets every x86-64, and a row written 32 bytes a
// time fills as fast as memset does, nearly twice as fast as with 16-byte stores.
bool HasWideStores() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// p..end (at least 32 pixels) in 96-byte blocks, the pattern's three words repeated four times.
[[gnu::target("avx2")]] void FillPackedWide(std::uint8_t* p, std::uint8_t* const end, const TBlock words) {
    constexpr std::size_t kBlock = 96;
    const auto w = [&](int i) { return static_cast<long long>(words[i]); };
    const __m256i a = _mm256_set_epi64x(w(0), w(2), w(1), w(0));
    const __m256i b = _mm256_set_epi64x(w(1), w(0), w(2), w(1));
    const __m256i c = _mm256_set_epi64x(w(2), w(1), w(0), w(2));
    // The last pixels: one more block ending at the run's end, as below. (A lambda would not
    // inherit this function's target, so the stores are written out.)
    for (bool last = false; !last; p += kBlock) {
        if (end - p < static_cast<std::ptrdiff_t>(kBlock)) {
            if (p == end) return;
            p = end - kBlock;
            last = true;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), b);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 64), c);
    }
}
#endif

// A run of packed pixels set to one colour: thirty-two pixels (96 bytes) at a time where the
// processor has 32-byte stores, else sixteen (48 bytes, three 16-byte stores), from registers, so a
// long run costs what a fill of its bytes costs. Doubling the filled part with memcpy instead reads
// back what it has just written.
void FillPacked(std::uint8_t* p, std::size_t count, const std::uint8_t pen[3]) {
    constexpr std::size_t kRun = 16;
    if (count < 3) {
        for (std::size_t i = 0; i < count; ++i, p += 3) std::memcpy(p, pen, 3);
        return;
    }
    TBlock words;
    RepeatPixel(pen, words);
    std::uint8_t* const end = p + count * 3;
    if (count < kRun) {
        // A short run (a tick across a vertical ruler) in 8-byte words: the word at byte 8 * i is
        // the pattern's word i % 3, and the last word, ending with the run, starts one byte into
        // a pixel, as the pattern's third word does. Fifteen pixels need at most six words.
        // Written out, so the words stay in registers: each word that starts before the last one.
        const std::size_t last = count * 3 - 8;
        std::memcpy(p, &words[0], 8);
        if (8 < last) std::memcpy(p + 8, &words[1], 8);
        if (16 < last) std::memcpy(p + 16, &words[2], 8);
        if (24 < last) std::memcpy(p + 24, &words[0], 8);
        if (32 < last) std::memcpy(p + 32, &words[1], 8);
        std::memcpy(p + last, &words[2], 8);
        return;
    }
#if defined(ZELK_WIDE_STORES)
    if (count >= 2 * kRun && HasWideStores()) {
        FillPackedWide(p, end, words);
        return;
    }
#endif
#if defined(__SSE2__)
    const __m128i a = _mm_set_epi64x(static_cast<long long>(words[1]), static_cast<long long>(words[0]));
    const __m128i b = _mm_set_epi64x(static_cast<long long>(words[0]), static_cast<long long>(words[2]));
    const __m128i c = _mm_set_epi64x(static_cast<long long>(words[2]), static_cast<long long>(words[1]));
    const auto store = [&](std::uint8_t* at) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 16), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 32), c);
    };
#else
    const std::uint64_t run[6] = {words[0], words[1], words[2], words[0], words[1], words[2]};
    const auto store = [&](std::uint8_t* at) { std::memcpy(at, run, sizeof run); };
#endif
    for (; p + kRun * 3 <= end; p += kRun * 3) store(p);
    // The last pixels: one more block ending at the run's end, overlapping what is already filled
    // by whole pixels, so every byte gets the byte of the colour it had to get.
    if (p < end) store(end - kRun * 3);
}

// Pixels from another surface. The library's memmove copies a large block with `rep movsb`, which
// some processors run many times slower when the destination starts a few bytes after the source
// within its page (docs/benchmarks.md, BM_CopyAhead). Two surfaces' pixels can lie so, and then
// every present of a ruler would. A loop of vector loads and stores has no such case (16-byte
// ones: the case is rare, and wider ones gain nothing there); elsewhere the library's copy is as
// fast or faster, so it keeps them.
#if defined(__SSE2__)
void CopyApart(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) {
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 48));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 16), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 32), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 48), d);
    }
    for (; i + 16 <= n; i += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    }
    if (i < n) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 16),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 16)));
    }
}
#endif

void CopyBytes(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) {
    // Small copies never take the slow instruction; overlapping ones keep memmove's meaning.
    constexpr std::size_t kLarge = 512;
    constexpr std::uintptr_t kPage = 4096, kNear = 64;
    const auto d = reinterpret_cast<std::uintptr_t>(dst);
    const auto s = reinterpret_cast<std::uintptr_t>(src);
    const std::uintptr_t ahead = (d - s) & (kPage - 1);
    if (n < kLarge || ahead == 0 || ahead >= kNear || (d < s + n && s < d + n)) {
        std::memmove(dst, src, n);
        return;
    }
#if defined(__SSE2__)
    CopyApart(dst, src, n);
#else
    std::memcpy(dst, src, n);
#endif
}

template <class Op>
void ForEachCopy(std::uint8_t* dst, const std::uint8_t* src, std::size_t count, const std::uint8_t pattern[3], Op op) {
    TBlock brush;
    RepeatPixel(pattern, brush);
    for (; count >= BlockPixels; count -= BlockPixels, dst += BlockPixels * 3, src += BlockPixels * 3) {
        TBlock s, d;
        std::memcpy(s, src, sizeof s);
        std::memcpy(d, dst, sizeof d);
        for (int w = 0; w < 3; ++w) d[w] = op(brush[w], s[w], d[w]);
        std::memcpy(dst, d, sizeof d);
    }
    for (std::size_t i = 0; i < count; ++i, dst += 3, src += 3) {
        dst[0] = op(pattern[0], src[0], dst[0]);
        dst[1] = op(pattern[1], src[1], dst[1]);
        dst[2] = op(pattern[2], src[2], dst[2]);
    }
}

// Any ternary operation by its truth table, for the codes without a functor of their own.
struct OpByTable {
    unsigned Table;
    template <class T>
    T operator()(T p, T s, T d) const {
        T result = 0;
        for (unsigned minterm = 0; minterm < 8; ++minterm) {
            if ((Table & (1u << minterm)) == 0) continue;
            const T pp = (minterm & 4) ? p : Not(p);
            const T ss = (minterm & 2) ? s : Not(s);
            const T dd = (minterm & 1) ? d : Not(d);
            result = static_cast<T>(result | (pp & ss & dd));
        }
        return result;
    }
};

}  // namespace

void PenSpanUnclipped(std::uint8_t* p, std::size_t count, std::ptrdiff_t step, TColor rgb, TPenMode mode) {
    std::uint8_t pen[3];
    StorePixel(pen, rgb);
    switch (mode) {
        case pmCopy:
            if (step == 3) {
                FillPacked(p, count, pen);
            } else {
                ForEachPixel(p, count, step, pen, OpCopy{});
            }
            return;
        case pmNop: return;
        case pmBlack: ForEachPixel(p, count, step, pen, OpBlack{}); return;
        case pmWhite: ForEachPixel(p, count, step, pen, OpWhite{}); return;
        case pmNot: ForEachPixel(p, count, step, pen, OpNot{}); return;
        case pmNotCopy: ForEachPixel(p, count, step, pen, OpNotCopy{}); return;
        case pmMergePenNot: ForEachPixel(p, count, step, pen, OpMergePenNot{}); return;
        case pmMaskPenNot: ForEachPixel(p, count, step, pen, OpMaskPenNot{}); return;
        case pmMergeNotPen: ForEachPixel(p, count, step, pen, OpMergeNotPen{}); return;
        case pmMaskNotPen: ForEachPixel(p, count, step, pen, OpMaskNotPen{}); return;
        case pmMerge: ForEachPixel(p, count, step, pen, OpMerge{}); return;
        case pmNotMerge: ForEachPixel(p, count, step, pen, OpNotMerge{}); return;
        case pmMask: ForEachPixel(p, count, step, pen, OpMask{}); return;
        case pmNotMask: ForEachPixel(p, count, step, pen, OpNotMask{}); return;
        case pmXor: ForEachPixel(p, count, step, pen, OpXor{}); return;
        case pmNotXor: ForEachPixel(p, count, step, pen, OpNotXor{}); return;
    }
}

void CopySpanUnclipped(std::uint8_t* dst, const std::uint8_t* src, std::size_t count, std::int32_t copyMode,
                       TColor pattern) {
    std::uint8_t brush[3];
    StorePixel(brush, pattern);
    const unsigned table = (static_cast<std::uint32_t>(copyMode) >> 16) & 0xFF;
    switch (table) {
        case 0xCC: CopyBytes(dst, src, count * 3); return;
        case 0xAA: return;  // destination unchanged
        case 0x33: ForEachCopy(dst, src, count, brush, OpNotSrcCopy{}); return;
        case 0x66: ForEachCopy(dst, src, count, brush, OpSrcInvert{}); return;
        case 0x88: ForEachCopy(dst, src, count, brush, OpSrcAnd{}); return;
        case 0xEE: ForEachCopy(dst, src, count, brush, OpSrcPaint{}); return;
        case 0x55: ForEachCopy(dst, src, count, brush, OpDstInvert{}); return;
        case 0x00: ForEachCopy(dst, src, count, brush, OpBlackness{}); return;
        case 0xFF: ForEachCopy(dst, src, count, brush, OpWhiteness{}); return;
        default: ForEachCopy(dst, src, count, brush, OpByTable{table}); return;
    }
}
