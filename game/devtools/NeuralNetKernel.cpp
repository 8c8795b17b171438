// The forward pass's inner loops, once for AVX2 with FMA and once for any x86-64 (or other) processor.
//
// A pass reads about 1.4 MB of weights, more than a core's second-level cache, so its speed is the
// speed of streaming the weight rows in: the loops walk each listed input's row front to back (four
// rows at once, the next four prefetched) and keep the outputs, at most a few kilobytes, in the first
// cache.

#include "game/devtools/NeuralNet.h"

#include "game/devtools/Sigmoid.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define NEURALNET_X86 1
#endif

namespace NeuralNetwork {

void AccumulateInputsBaseline(const double* x, const int* activeInputs, int activeCount, const double* weights, int m,
                              double* out)
{
    for (int a = 0; a < activeCount; ++a) {
        int i = activeInputs[a];
        double xi = x[i];
        const double* row = weights + static_cast<size_t>(i) * static_cast<size_t>(m);
        for (int j = 0; j < m; ++j) {
            out[j] += xi * row[j];
        }
    }
}

void SigmoidAllBaseline(double* values, int count)
{
    for (int j = 0; j < count; ++j) {
        values[j] = Sigmoid::Output(values[j]);
    }
}

void AccumulateActivatedBaseline(double* sums, int n, const double* weights, int m, double* out)
{
    for (int i = 0; i < n; ++i) {
        double xi = sums[i] = Sigmoid::Output(sums[i]);
        const double* row = weights + static_cast<size_t>(i) * static_cast<size_t>(m);
        for (int j = 0; j < m; ++j) {
            out[j] += xi * row[j];
        }
    }
}

#ifdef NEURALNET_X86
namespace {

#define NEURALNET_AVX2 __attribute__((target("avx2,fma")))

NEURALNET_AVX2 inline const double* Row(const double* weights, int i, int m)
{
    return weights + static_cast<size_t>(i) * static_cast<size_t>(m);
}

// out[j] += s0 * r0[j] + s1 * r1[j] + s2 * r2[j] + s3 * r3[j], front to back, fetching the rows
// n0 to n3 (the next group's) on the way.
NEURALNET_AVX2 inline void AddRowGroup(const double* const (&r)[4], const double* const (&next)[4], __m256d s, int m,
                                       double* out)
{
    const double* r0 = r[0];
    const double* r1 = r[1];
    const double* r2 = r[2];
    const double* r3 = r[3];
    __m256d x0 = _mm256_permute4x64_pd(s, 0x00);
    __m256d x1 = _mm256_permute4x64_pd(s, 0x55);
    __m256d x2 = _mm256_permute4x64_pd(s, 0xAA);
    __m256d x3 = _mm256_permute4x64_pd(s, 0xFF);
    int wide = m & ~3;
    int j = 0;
    for (; j + 8 <= wide; j += 8) {
        _mm_prefetch(reinterpret_cast<const char*>(next[0] + j), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(next[1] + j), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(next[2] + j), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(next[3] + j), _MM_HINT_T0);
        // Two chains per four outputs, so the multiply-adds do not wait on one another.
        __m256d u0 = _mm256_loadu_pd(out + j);
        __m256d u1 = _mm256_loadu_pd(out + j + 4);
        __m256d v0 = _mm256_mul_pd(x0, _mm256_loadu_pd(r0 + j));
        __m256d v1 = _mm256_mul_pd(x0, _mm256_loadu_pd(r0 + j + 4));
        v0 = _mm256_fmadd_pd(x1, _mm256_loadu_pd(r1 + j), v0);
        v1 = _mm256_fmadd_pd(x1, _mm256_loadu_pd(r1 + j + 4), v1);
        u0 = _mm256_fmadd_pd(x2, _mm256_loadu_pd(r2 + j), u0);
        u1 = _mm256_fmadd_pd(x2, _mm256_loadu_pd(r2 + j + 4), u1);
        v0 = _mm256_fmadd_pd(x3, _mm256_loadu_pd(r3 + j), v0);
        v1 = _mm256_fmadd_pd(x3, _mm256_loadu_pd(r3 + j + 4), v1);
        _mm256_storeu_pd(out + j, _mm256_add_pd(u0, v0));
        _mm256_storeu_pd(out + j + 4, _mm256_add_pd(u1, v1));
    }
    for (; j < wide; j += 4) {
        __m256d u = _mm256_fmadd_pd(x0, _mm256_loadu_pd(r0 + j), _mm256_loadu_pd(out + j));
        u = _mm256_fmadd_pd(x1, _mm256_loadu_pd(r1 + j), u);
        u = _mm256_fmadd_pd(x2, _mm256_loadu_pd(r2 + j), u);
        u = _mm256_fmadd_pd(x3, _mm256_loadu_pd(r3 + j), u);
        _mm256_storeu_pd(out + j, u);
    }
    alignas(32) double xs[4];
    _mm256_store_pd(xs, s);
    for (; j < m; ++j) {
        out[j] += xs[0] * r0[j] + xs[1] * r1[j] + xs[2] * r2[j] + xs[3] * r3[j];
    }
}

NEURALNET_AVX2 inline void AddRow(const double* r, double s, int m, double* out)
{
    __m256d xi = _mm256_set1_pd(s);
    int wide = m & ~3;
    int j = 0;
    for (; j < wide; j += 4) {
        _mm256_storeu_pd(out + j, _mm256_fmadd_pd(xi, _mm256_loadu_pd(r + j), _mm256_loadu_pd(out + j)));
    }
    for (; j < m; ++j) {
        out[j] += s * r[j];
    }
}

NEURALNET_AVX2 void AccumulateInputsAvx2(const double* x, const int* activeInputs, int activeCount,
                                         const double* weights, int m, double* out)
{
    int a = 0;
    for (; a + 4 <= activeCount; a += 4) {
        const double* rows[4];
        const double* next[4];
        double xs[4];
        // The next group's rows (or this group's again at the end) are fetched while these are summed.
        bool more = a + 8 <= activeCount;
        for (int q = 0; q < 4; ++q) {
            rows[q] = Row(weights, activeInputs[a + q], m);
            next[q] = more ? Row(weights, activeInputs[a + 4 + q], m) : rows[q];
            xs[q] = x[activeInputs[a + q]];
        }
        AddRowGroup(rows, next, _mm256_loadu_pd(xs), m, out);
    }
    for (; a < activeCount; ++a) {
        AddRow(Row(weights, activeInputs[a], m), x[activeInputs[a]], m, out);
    }
}

// Sigmoid::Output on four values at once: the same double operations in the same order (plain
// multiplies and adds, no fused ones), so every value comes out bit for bit as the scalar one.
NEURALNET_AVX2 __m256d SigmoidAvx2(__m256d v)
{
    __m256d xd = _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_sub_pd(_mm256_setzero_pd(), v)));
    __m256d k = _mm256_round_pd(_mm256_mul_pd(xd, _mm256_set1_pd(Sigmoid::EXP_INV_STEP)),
                                _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    __m256d r = _mm256_sub_pd(xd, _mm256_mul_pd(k, _mm256_set1_pd(Sigmoid::EXP_STEP_HI)));
    r = _mm256_sub_pd(r, _mm256_mul_pd(k, _mm256_set1_pd(Sigmoid::EXP_STEP_LO)));
    __m256d p = _mm256_add_pd(_mm256_mul_pd(r, _mm256_set1_pd(Sigmoid::EXP_C5)), _mm256_set1_pd(Sigmoid::EXP_C4));
    p = _mm256_add_pd(_mm256_mul_pd(p, r), _mm256_set1_pd(Sigmoid::EXP_C3));
    p = _mm256_add_pd(_mm256_mul_pd(p, r), _mm256_set1_pd(Sigmoid::EXP_C2));
    p = _mm256_add_pd(_mm256_mul_pd(p, r), _mm256_set1_pd(1.0));
    p = _mm256_add_pd(_mm256_mul_pd(p, r), _mm256_set1_pd(1.0));
    // Out of range lanes (cut off below) would give a wild exponent: they use k = 0 here.
    __m256d inRange = _mm256_and_pd(_mm256_cmp_pd(v, _mm256_set1_pd(-45.0), _CMP_GE_OQ),
                                    _mm256_cmp_pd(v, _mm256_set1_pd(45.0), _CMP_LE_OQ));
    __m128i ki = _mm256_cvtpd_epi32(_mm256_and_pd(k, inRange));
    __m128i index = _mm_and_si128(ki, _mm_set1_epi32(31));
    __m256i exponent = _mm256_slli_epi64(_mm256_cvtepi32_epi64(_mm_srai_epi32(ki, 5)), 52);
    __m256d scale = _mm256_mask_i32gather_pd(_mm256_setzero_pd(), Sigmoid::EXP_TABLE.data(), index,
                                             _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), 8);
    scale = _mm256_castsi256_pd(_mm256_add_epi64(_mm256_castpd_si256(scale), exponent));
    __m256d e = _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_mul_pd(scale, p)));
    __m256d s = _mm256_div_pd(_mm256_set1_pd(1.0), _mm256_add_pd(_mm256_set1_pd(1.0), e));
    // Below -45 gives 0, above 45 gives 1, NaN stays NaN as in the scalar form.
    s = _mm256_blendv_pd(s, _mm256_setzero_pd(), _mm256_cmp_pd(v, _mm256_set1_pd(-45.0), _CMP_LT_OQ));
    s = _mm256_blendv_pd(s, _mm256_set1_pd(1.0), _mm256_cmp_pd(v, _mm256_set1_pd(45.0), _CMP_GT_OQ));
    return _mm256_blendv_pd(s, v, _mm256_cmp_pd(v, v, _CMP_UNORD_Q));
}

// Activates the n sums of the layer before four at a time (written back as its values) and adds
// them in at once, while their rows stream in; every input counts, 0 or not.
NEURALNET_AVX2 void AccumulateActivatedAvx2(double* sums, int n, const double* weights, int m, double* out)
{
    int a = 0;
    for (; a + 4 <= n; a += 4) {
        __m256d s = SigmoidAvx2(_mm256_loadu_pd(sums + a));
        _mm256_storeu_pd(sums + a, s);
        const double* rows[4];
        const double* next[4];
        bool more = a + 8 <= n;
        for (int q = 0; q < 4; ++q) {
            rows[q] = Row(weights, a + q, m);
            next[q] = more ? Row(weights, a + 4 + q, m) : rows[q];
        }
        AddRowGroup(rows, next, s, m, out);
    }
    for (; a < n; ++a) {
        sums[a] = Sigmoid::Output(sums[a]);
        AddRow(Row(weights, a, m), sums[a], m, out);
    }
}

NEURALNET_AVX2 void SigmoidAllAvx2(double* values, int count)
{
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        _mm256_storeu_pd(values + j, SigmoidAvx2(_mm256_loadu_pd(values + j)));
    }
    for (; j < count; ++j) {
        values[j] = Sigmoid::Output(values[j]);
    }
}

bool HasAvx2Fma()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return has;
}

} // namespace
#endif

void AccumulateInputs(const double* x, const int* activeInputs, int activeCount, const double* weights, int m, double* out)
{
#ifdef NEURALNET_X86
    if (HasAvx2Fma()) {
        AccumulateInputsAvx2(x, activeInputs, activeCount, weights, m, out);
        return;
    }
#endif
    AccumulateInputsBaseline(x, activeInputs, activeCount, weights, m, out);
}

void AccumulateActivated(double* sums, int n, const double* weights, int m, double* out)
{
#ifdef NEURALNET_X86
    if (HasAvx2Fma()) {
        AccumulateActivatedAvx2(sums, n, weights, m, out);
        return;
    }
#endif
    AccumulateActivatedBaseline(sums, n, weights, m, out);
}

void SigmoidAll(double* values, int count)
{
#ifdef NEURALNET_X86
    if (HasAvx2Fma()) {
        SigmoidAllAvx2(values, count);
        return;
    }
#endif
    SigmoidAllBaseline(values, count);
}

std::string_view KernelName()
{
#ifdef NEURALNET_X86
    if (HasAvx2Fma()) {
        return "avx2+fma";
    }
#endif
    return "baseline";
}

} // namespace NeuralNetwork
