// What the processor offers the vector fast paths, asked once per call of a
// kernel. A fast path runs only where its instructions exist; everywhere
// else, and in the reference build (EXACTMEX_REFERENCE_ONLY), the x87 path
// computes every element.
#ifndef ELEMENTWISE_CPU_FEATURES_H
#define ELEMENTWISE_CPU_FEATURES_H

namespace cpu {

#ifdef EXACTMEX_REFERENCE_ONLY
inline bool hasSse2() { return false; }
inline bool hasAvx2() { return false; }
#else
inline bool hasSse2() { return __builtin_cpu_supports("sse2"); }
// AVX2 together with FMA: every processor with one has the other, and the
// fast paths use both.
inline bool hasAvx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
#endif

}  // namespace cpu

#endif  // ELEMENTWISE_CPU_FEATURES_H
