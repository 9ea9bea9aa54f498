// The table of engine benchmark cases: which document, which call, and the largest
// acceptable ratio of memcpy's throughput to the case's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/replace.h"

namespace tagfeger::bench {

// Which document a case reads.
enum class Corpus : std::uint8_t { Utf8 = 0, Windows1252 = 1, Adversarial = 2 };

// Baseline names: memcpy of the large documents, and of the adversarial one.
inline constexpr const char* kMemcpy = "Memcpy";
inline constexpr const char* kAdversarialMemcpy = "Adversarial/Memcpy";

// One engine call. `radius` < 0 selects the segment replacement in `mode` (text or tags);
// otherwise the whole-document replacement with that proximity radius and `near` term.
struct EngineCase {
  std::string name;
  Corpus corpus = Corpus::Utf8;
  ReplaceMode mode = ReplaceMode::ModeTextHtml;
  Comparison comparison;
  std::string ist, soll, near;
  std::int32_t radius = -1;
  std::string baseline = kMemcpy;
  double target = 0;  // 0: shown for information only
  // The call may run a thread of its own beside the caller's: it is judged on wall time, with
  // the CPU time of all threads shown beside it, against the same measures of its baseline.
  bool wallTime = false;
};

// Every engine case, in the order they run.
std::vector<EngineCase> EngineCases();

}  // namespace tagfeger::bench
