#include "WKIRowScan.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define WKI_ROWSCAN_X86 1
#endif

namespace {

// A byte or word against paper (Paper) or against the row above. Byte by
// byte and word by word: the tails of rows, and processors without vector
// units.
template <bool Paper>
size_t BytesUntil(const unsigned char* row, const unsigned char* above, size_t at, size_t end) {
    while (at < end && row[at] == (Paper ? 0xff : above[at])) ++at;
    return at;
}

template <bool Paper>
bool WordAsAgainst(const unsigned char* row, const unsigned char* above, size_t at) {
    uint64_t word, against = ~uint64_t(0);
    std::memcpy(&word, row + at, 8);
    if (!Paper) std::memcpy(&against, above + at, 8);
    return word == against;
}

template <bool Paper>
size_t WordsUntil(const unsigned char* row, const unsigned char* above, size_t at, size_t end) {
    for (; at + 8 <= end; at += 8)
        if (WordAsAgainst<Paper>(row, above, at)) return at;
    return end;
}

const WKIRowScans kPlainScans{&BytesUntil<true>, &BytesUntil<false>, &WordsUntil<true>, &WordsUntil<false>};

#if defined(WKI_ROWSCAN_X86)

// The helpers are functions of the same target, not lambdas: a lambda would
// not have the target of the function it is in.

// --- AVX-512: 64 bytes a step; the mask of bytes that differ gives the first.
#define WKI_AVX512 __attribute__((target("avx512f,avx512bw")))

template <bool Paper>
WKI_AVX512 inline __m512i Against512(const unsigned char* above, size_t i, __mmask64 in = ~__mmask64(0)) {
    return Paper ? _mm512_set1_epi8(char(0xff)) : _mm512_maskz_loadu_epi8(in, above + i);
}

WKI_AVX512 inline __mmask64 LowBytes(size_t n) {
    return n >= 64 ? ~__mmask64(0) : (__mmask64(1) << n) - 1;
}

template <bool Paper>
WKI_AVX512 size_t Until512(const unsigned char* row, const unsigned char* above, size_t at, size_t end) {
    // Two steps a turn: a row the same as the one above is read to its end.
    for (; at + 128 <= end; at += 128) {
        const __mmask64 a = _mm512_cmpneq_epi8_mask(_mm512_loadu_si512(row + at), Against512<Paper>(above, at));
        const __mmask64 b =
            _mm512_cmpneq_epi8_mask(_mm512_loadu_si512(row + at + 64), Against512<Paper>(above, at + 64));
        if (a | b) return a ? at + size_t(__builtin_ctzll(a)) : at + 64 + size_t(__builtin_ctzll(b));
    }
    // The last steps read only the row's bytes: a masked load reads nothing
    // past them.
    for (; at < end; at += 64) {
        const __mmask64 in = LowBytes(end - at);
        const __mmask64 differs = _mm512_mask_cmpneq_epi8_mask(in, _mm512_maskz_loadu_epi8(in, row + at),
                                                               Against512<Paper>(above, at, in));
        if (differs) return at + size_t(__builtin_ctzll(differs));
    }
    return end;
}

#undef WKI_AVX512

// --- AVX2: 64 bytes a step as two halves.
#define WKI_AVX2 __attribute__((target("avx2")))

template <bool Paper>
WKI_AVX2 inline __m256i Against256(const unsigned char* above, size_t i) {
    return Paper ? _mm256_set1_epi8(char(0xff)) : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(above + i));
}

WKI_AVX2 inline __m256i Load256(const unsigned char* row, size_t i) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
}

template <bool Paper>
WKI_AVX2 inline uint64_t Same256(const unsigned char* row, const unsigned char* above, size_t i) {
    return uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(Load256(row, i), Against256<Paper>(above, i))));
}

template <bool Paper>
WKI_AVX2 size_t Until256(const unsigned char* row, const unsigned char* above, size_t at, size_t end) {
    for (; at + 64 <= end; at += 64) {
        const uint64_t same = Same256<Paper>(row, above, at) | Same256<Paper>(row, above, at + 32) << 32;
        if (same != ~uint64_t(0)) return at + size_t(__builtin_ctzll(~same));
    }
    return BytesUntil<Paper>(row, above, at, end);
}

#undef WKI_AVX2

// --- SSE2 (on every x86-64 processor): 16 bytes a step, four a turn.
template <bool Paper>
inline __m128i Against128(const unsigned char* above, size_t i) {
    return Paper ? _mm_set1_epi8(char(0xff)) : _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i));
}

template <bool Paper>
inline uint64_t Same128(const unsigned char* row, const unsigned char* above, size_t i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, Against128<Paper>(above, i))));
}

template <bool Paper>
size_t Until128(const unsigned char* row, const unsigned char* above, size_t at, size_t end) {
    for (; at + 64 <= end; at += 64) {
        const uint64_t same = Same128<Paper>(row, above, at) | Same128<Paper>(row, above, at + 16) << 16 |
                              Same128<Paper>(row, above, at + 32) << 32 | Same128<Paper>(row, above, at + 48) << 48;
        if (same != ~uint64_t(0)) return at + size_t(__builtin_ctzll(~same));
    }
    return BytesUntil<Paper>(row, above, at, end);
}

// Two words a step: the marks of a row of text end within a word or two
// (a wider step, or a masked one, took longer here on every set).
template <bool Paper>
size_t WordAt128(const unsigned char* row, const unsigned char* above, size_t at, size_t end) {
    for (; at + 16 <= end; at += 16) {
        const unsigned same = unsigned(Same128<Paper>(row, above, at));
        if ((same & 0xff) == 0xff) return at;
        if ((same >> 8) == 0xff) return at + 8;
    }
    return WordsUntil<Paper>(row, above, at, end);
}

const WKIRowScans kSse2Scans{&Until128<true>, &Until128<false>, &WordAt128<true>, &WordAt128<false>};
const WKIRowScans kAvx2Scans{&Until256<true>, &Until256<false>, &WordAt128<true>, &WordAt128<false>};
const WKIRowScans kAvx512Scans{&Until512<true>, &Until512<false>, &WordAt128<true>, &WordAt128<false>};

bool RunsAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool RunsAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

#endif

}  // namespace

const WKIRowScans& WKIRowScansHere() {
    static const WKIRowScans& here = *WKIRowScansRunnable().back();
    return here;
}

std::vector<const WKIRowScans*> WKIRowScansRunnable() {
    std::vector<const WKIRowScans*> runnable{&kPlainScans};
#if defined(WKI_ROWSCAN_X86)
    runnable.push_back(&kSse2Scans);
    if (RunsAvx2()) runnable.push_back(&kAvx2Scans);
    if (RunsAvx512()) runnable.push_back(&kAvx512Scans);
#endif
    return runnable;
}
