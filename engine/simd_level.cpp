// The choice of the vector level: what the CPU has, and what the environment asks for.
#include "engine/simd_level.h"

#include <algorithm>
#include <cstdlib>

namespace tagfeger {

std::string_view SimdLevelName(SimdLevel level) {
  switch (level) {
    case SimdLevel::Avx2:
      return "avx2";
    case SimdLevel::Sse2:
      return "sse2";
    case SimdLevel::Scalar:
      break;
  }
  return "scalar";
}

SimdLevel SupportedSimdLevel() {
#ifdef TAGFEGER_X86_SIMD
  static const SimdLevel kLevel =
      __builtin_cpu_supports("avx2") ? SimdLevel::Avx2 : SimdLevel::Sse2;
  return kLevel;
#else
  return SimdLevel::Scalar;
#endif
}

SimdLevel ChooseSimdLevel(const char* requested, SimdLevel supported) {
  if (requested == nullptr) return supported;
  for (const SimdLevel level : kSimdLevels) {
    // Asking for more than the CPU has must not end in an illegal instruction.
    if (SimdLevelName(level) == requested) return std::min(level, supported);
  }
  return supported;
}

SimdLevel ActiveSimdLevel() {
  static const SimdLevel kLevel =
      ChooseSimdLevel(std::getenv("TAGFEGER_SIMD_LEVEL"), SupportedSimdLevel());
  return kLevel;
}

}  // namespace tagfeger
