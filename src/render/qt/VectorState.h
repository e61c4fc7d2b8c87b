#pragma once

// Starting a QGuiApplication leaves the upper halves of the vector registers
// dirty on x86-64 (some of the platform's start-up runs 256-bit code without
// clearing them). From then on every switch between this program's SSE code
// and the math library's AVX code pays a penalty: a placement with a new
// angle (1500 sines and cosines) takes three times as long. Clearing the
// state once the application exists, and before each computation that
// follows platform code, gives the computations their full speed.
#if defined(__x86_64__)
__attribute__((target("avx"))) inline void ClearUpperVectorStateWithAvx()
{
    __builtin_ia32_vzeroupper();
}
inline void ClearUpperVectorState()
{
    if (__builtin_cpu_supports("avx"))
        ClearUpperVectorStateWithAvx();
}
#else
inline void ClearUpperVectorState() {}
#endif
