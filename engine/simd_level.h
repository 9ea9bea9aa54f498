// The vector instruction set the engine's block scans use, decided once per process.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The one place that decides whether the x86 intrinsics and per-function target attributes
// are available; everything vectorised for x86 is guarded by it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAGFEGER_X86_SIMD 1
#endif

namespace tagfeger {

// Ordered: a higher level runs only on a CPU that also runs every lower one.
enum class SimdLevel : std::uint8_t { Scalar = 0, Sse2 = 1, Avx2 = 2 };

inline constexpr std::array kSimdLevels{SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2};

// "scalar", "sse2" or "avx2".
std::string_view SimdLevelName(SimdLevel level);

// The best level this CPU runs: Avx2 or Sse2 on x86-64 (which always has SSE2), Scalar where
// the vector code is not built. Asked of the CPU once.
SimdLevel SupportedSimdLevel();

// The level a request names (a SimdLevelName, or null for none), capped to `supported`;
// `supported` itself when the request is null or names no level.
SimdLevel ChooseSimdLevel(const char* requested, SimdLevel supported);

// The level every scan uses unless its caller names another: the best the CPU supports, or
// the level the environment variable TAGFEGER_SIMD_LEVEL asks for (so that the tests can run
// the plain and the SSE2 code on a machine with AVX2). Read at the first call and fixed for
// the rest of the process; safe to call from any thread.
SimdLevel ActiveSimdLevel();

}  // namespace tagfeger
