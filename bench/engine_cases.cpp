// The table of engine benchmark cases: which document, which call, and the largest
// acceptable ratio of memcpy's throughput to the case's.
#include "bench/engine_cases.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace tagfeger::bench {
namespace {

// How a case compares, which document it reads, and its targets in the segment modes and
// in the whole-document mode. Case-sensitive whole-document search with rare matches has
// the tightest target: it should be little more than one pass over memory.
struct Setting {
  const char* label;
  Corpus corpus;
  Comparison comparison;
  double segmentTarget;
  double wholeTarget;
};

constexpr std::array<Setting, 4> kSettings = {{
    {"CS/Win1252", Corpus::Windows1252, {false, TextEncoding::Windows1252}, 6, 3},
    {"CS/UTF8", Corpus::Utf8, {false, TextEncoding::Utf8}, 6, 3},
    {"CI/Win1252", Corpus::Windows1252, {true, TextEncoding::Windows1252}, 6, 6},
    {"CI/UTF8", Corpus::Utf8, {true, TextEncoding::Utf8}, 12, 12},
}};

struct Operation {
  const char* label;
  ReplaceMode mode;
  std::int32_t radius;
};

constexpr std::array<Operation, 5> kOperations = {{
    {"Mode0", ReplaceMode::ModeText, -1},
    {"Mode1", ReplaceMode::ModeHtml, -1},
    {"Mode2/R0", ReplaceMode::ModeTextHtml, 0},
    {"Mode2/R200", ReplaceMode::ModeTextHtml, 200},
    {"Mode2/R2000", ReplaceMode::ModeTextHtml, 2000},
}};

// The word stands about once in 2 KiB of the generated documents, so matches are rare.
constexpr const char* kWord = "Firma Alpha";
constexpr const char* kWordReplacement = "Firma Beta";
constexpr const char* kNear = "Kontakt";

// A word with a non-ASCII letter, so that ignoring case cannot stay on an ASCII fast path.
constexpr const char* kUmlautWordUtf8 = "Geb\xC3\xBChren";
constexpr const char* kUmlautWordWindows1252 = "Geb\xFChren";
constexpr const char* kUmlautReplacement = "Kosten";

// Joins name parts with "/". (Appending avoids a false -Wrestrict of GCC 12 on operator+.)
std::string CaseName(std::initializer_list<std::string_view> parts) {
  std::string name;
  for (const std::string_view part : parts) {
    if (!name.empty()) name += '/';
    name += part;
  }
  return name;
}

EngineCase UmlautCase(const char* operation, std::int32_t radius, const Setting& setting) {
  const bool utf8 = setting.comparison.encoding == TextEncoding::Utf8;
  return {.name = CaseName({operation, setting.label, "Gebuehren"}),
          .corpus = setting.corpus,
          .mode = radius < 0 ? ReplaceMode::ModeText : ReplaceMode::ModeTextHtml,
          .comparison = setting.comparison,
          .ist = utf8 ? kUmlautWordUtf8 : kUmlautWordWindows1252,
          .soll = kUmlautReplacement,
          .near = kNear,
          .radius = radius,
          .target = radius < 0 ? setting.segmentTarget : setting.wholeTarget};
}

// Ten million "a", search "aa", proximity term absent: every position is an occurrence
// that fails the proximity test.
EngineCase AdversarialCase(const char* label, Comparison comparison, double target) {
  return {.name = CaseName({"Adversarial/Mode2/R2000", label}),
          .corpus = Corpus::Adversarial,
          .comparison = comparison,
          .ist = "aa",
          .soll = "b",
          .near = "zz",
          .radius = 2000,
          .baseline = kAdversarialMemcpy,
          .target = target};
}

// The visible-text mode against mode text in the same setting: one more pass over the markup,
// as code, comments and quoted values must be followed through the whole document. That pass
// runs beside the search on a document this large, so the case is judged on wall time.
EngineCase VisibleCase(const Setting& setting) {
  return {.name = CaseName({"Visible", setting.label}),
          .corpus = setting.corpus,
          .mode = ReplaceMode::ModeVisible,
          .comparison = setting.comparison,
          .ist = kWord,
          .soll = kWordReplacement,
          .near = kNear,
          .baseline = CaseName({"Mode0", setting.label}),
          .target = 1.5,
          .wallTime = true};
}

// A switch of the comparison (whole words, keep-case) against the same case without: only the
// found occurrences are looked at for it, so it may cost little.
EngineCase SwitchCase(const Operation& operation, const Setting& setting, const char* label,
                      bool Comparison::*on) {
  Comparison comparison = setting.comparison;
  comparison.*on = true;
  return {.name = CaseName({operation.label, setting.label, label}),
          .corpus = setting.corpus,
          .mode = operation.mode,
          .comparison = comparison,
          .ist = kWord,
          .soll = kWordReplacement,
          .near = kNear,
          .radius = operation.radius,
          .baseline = CaseName({operation.label, setting.label}),
          .target = 1.2};
}

}  // namespace

std::vector<EngineCase> EngineCases() {
  std::vector<EngineCase> cases;
  for (const Operation& operation : kOperations) {
    for (const Setting& setting : kSettings) {
      cases.push_back(
          {.name = CaseName({operation.label, setting.label}),
           .corpus = setting.corpus,
           .mode = operation.mode,
           .comparison = setting.comparison,
           .ist = kWord,
           .soll = kWordReplacement,
           .near = kNear,
           .radius = operation.radius,
           .target = operation.radius < 0 ? setting.segmentTarget : setting.wholeTarget});
    }
  }
  const Setting& ciWindows1252 = kSettings[2];
  const Setting& ciUtf8 = kSettings[3];
  cases.push_back(UmlautCase("Mode0", -1, ciUtf8));
  cases.push_back(UmlautCase("Mode2/R0", 0, ciWindows1252));
  cases.push_back(UmlautCase("Mode2/R0", 0, ciUtf8));
  cases.push_back(UmlautCase("Mode2/R200", 200, ciUtf8));
  for (const Setting& setting : kSettings) cases.push_back(VisibleCase(setting));
  for (const Operation& operation : {kOperations[0], kOperations[2], kOperations[3]}) {
    for (const Setting& setting : {kSettings[1], kSettings[3]}) {
      cases.push_back(SwitchCase(operation, setting, "Word", &Comparison::wholeWords));
    }
  }
  for (const Operation& operation : {kOperations[0], kOperations[2]}) {
    for (const Setting& setting : {ciWindows1252, ciUtf8}) {
      cases.push_back(SwitchCase(operation, setting, "KeepCase", &Comparison::keepCase));
    }
  }
  cases.push_back(AdversarialCase("CS", {false, TextEncoding::Utf8}, 50));
  // Not a stated target, but a rescanning proximity test would show here as well.
  cases.push_back(AdversarialCase("CI/UTF8", {true, TextEncoding::Utf8}, 0));
  return cases;
}

}  // namespace tagfeger::bench
