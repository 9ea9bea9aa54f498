// The table of engine benchmark cases: which document, which call, and the largest
// acceptable ratio of memcpy's throughput to the case's.
#include "bench/engine_cases.h"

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

constexpr Setting kSettings[] = {
    {"CS/Win1252", Corpus::Windows1252, {false, TextEncoding::Windows1252}, 6, 3},
    {"CS/UTF8", Corpus::Utf8, {false, TextEncoding::Utf8}, 6, 3},
    {"CI/Win1252", Corpus::Windows1252, {true, TextEncoding::Windows1252}, 6, 6},
    {"CI/UTF8", Corpus::Utf8, {true, TextEncoding::Utf8}, 12, 12},
};

struct Operation {
  const char* label;
  ReplaceMode mode;
  std::int32_t radius;
};

constexpr Operation kOperations[] = {
    {"Mode0", ReplaceMode::ModeText, -1},       {"Mode1", ReplaceMode::ModeHtml, -1},
    {"Mode2/R0", ReplaceMode::ModeTextHtml, 0}, {"Mode2/R200", ReplaceMode::ModeTextHtml, 200},
    {"Mode2/R2000", ReplaceMode::ModeTextHtml, 2000},
};

// The word stands about once in 2 KiB of the generated documents, so matches are rare.
constexpr char kWord[] = "Firma Alpha";
constexpr char kWordReplacement[] = "Firma Beta";
constexpr char kNear[] = "Kontakt";

// A word with a non-ASCII letter, so that ignoring case cannot stay on an ASCII fast path.
constexpr char kUmlautWordUtf8[] = "Geb\xC3\xBChren";
constexpr char kUmlautWordWindows1252[] = "Geb\xFChren";
constexpr char kUmlautReplacement[] = "Kosten";

EngineCase UmlautCase(const char* operation, std::int32_t radius, const Setting& setting) {
  const bool utf8 = setting.comparison.encoding == TextEncoding::Utf8;
  EngineCase c;
  c.name = std::string(operation) + "/" + setting.label + "/Gebuehren";
  c.corpus = setting.corpus;
  c.mode = radius < 0 ? ReplaceMode::ModeText : ReplaceMode::ModeTextHtml;
  c.comparison = setting.comparison;
  c.ist = utf8 ? kUmlautWordUtf8 : kUmlautWordWindows1252;
  c.soll = kUmlautReplacement;
  c.near = kNear;
  c.radius = radius;
  c.target = radius < 0 ? setting.segmentTarget : setting.wholeTarget;
  return c;
}

// Ten million "a", search "aa", proximity term absent: every position is an occurrence
// that fails the proximity test.
EngineCase AdversarialCase(const char* label, Comparison comparison, double target) {
  EngineCase c;
  c.name = std::string("Adversarial/Mode2/R2000/") + label;
  c.corpus = Corpus::Adversarial;
  c.comparison = comparison;
  c.ist = "aa";
  c.soll = "b";
  c.near = "zz";
  c.radius = 2000;
  c.baseline = kAdversarialMemcpy;
  c.target = target;
  return c;
}

}  // namespace

std::vector<EngineCase> EngineCases() {
  std::vector<EngineCase> cases;
  for (const Operation& operation : kOperations) {
    for (const Setting& setting : kSettings) {
      EngineCase c;
      c.name = std::string(operation.label) + "/" + setting.label;
      c.corpus = setting.corpus;
      c.mode = operation.mode;
      c.comparison = setting.comparison;
      c.ist = kWord;
      c.soll = kWordReplacement;
      c.near = kNear;
      c.radius = operation.radius;
      c.target = operation.radius < 0 ? setting.segmentTarget : setting.wholeTarget;
      cases.push_back(c);
    }
  }
  const Setting& ciWindows1252 = kSettings[2];
  const Setting& ciUtf8 = kSettings[3];
  cases.push_back(UmlautCase("Mode0", -1, ciUtf8));
  cases.push_back(UmlautCase("Mode2/R0", 0, ciWindows1252));
  cases.push_back(UmlautCase("Mode2/R0", 0, ciUtf8));
  cases.push_back(UmlautCase("Mode2/R200", 200, ciUtf8));
  cases.push_back(AdversarialCase("CS", {false, TextEncoding::Utf8}, 50));
  // Not a stated target, but a rescanning proximity test would show here as well.
  cases.push_back(AdversarialCase("CI/UTF8", {true, TextEncoding::Utf8}, 0));
  return cases;
}

}  // namespace tagfeger::bench
