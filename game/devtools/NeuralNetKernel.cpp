// The forward pass's inner loop, once for AVX2 with FMA and once for any x86-64 (or other) processor.

#include "game/devtools/NeuralNet.h"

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

#ifdef NEURALNET_X86
namespace {

// Sixteen outputs stay in four registers across every input, so each weight is read once.
__attribute__((target("avx2,fma"))) void AccumulateInputsAvx2(const double* x, const int* activeInputs, int activeCount,
                                                              const double* weights, int m, double* out)
{
    int j = 0;
    for (; j + 16 <= m; j += 16) {
        __m256d acc0 = _mm256_loadu_pd(out + j);
        __m256d acc1 = _mm256_loadu_pd(out + j + 4);
        __m256d acc2 = _mm256_loadu_pd(out + j + 8);
        __m256d acc3 = _mm256_loadu_pd(out + j + 12);
        for (int a = 0; a < activeCount; ++a) {
            int i = activeInputs[a];
            __m256d xi = _mm256_set1_pd(x[i]);
            const double* row = weights + static_cast<size_t>(i) * static_cast<size_t>(m) + j;
            acc0 = _mm256_fmadd_pd(xi, _mm256_loadu_pd(row), acc0);
            acc1 = _mm256_fmadd_pd(xi, _mm256_loadu_pd(row + 4), acc1);
            acc2 = _mm256_fmadd_pd(xi, _mm256_loadu_pd(row + 8), acc2);
            acc3 = _mm256_fmadd_pd(xi, _mm256_loadu_pd(row + 12), acc3);
        }
        _mm256_storeu_pd(out + j, acc0);
        _mm256_storeu_pd(out + j + 4, acc1);
        _mm256_storeu_pd(out + j + 8, acc2);
        _mm256_storeu_pd(out + j + 12, acc3);
    }
    for (; j < m; ++j) {
        double acc = out[j];
        for (int a = 0; a < activeCount; ++a) {
            int i = activeInputs[a];
            acc += x[i] * weights[static_cast<size_t>(i) * static_cast<size_t>(m) + static_cast<size_t>(j)];
        }
        out[j] = acc;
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
