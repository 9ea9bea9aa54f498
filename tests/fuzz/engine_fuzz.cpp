// libFuzzer target for the engine: the literal engine against the slow models of its modes, and
// patterns run within small limits, whose results must rebuild from their replacement spans.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/pattern.h"
#include "engine/regex_pattern.h"
#include "engine/regex_replace.h"
#include "engine/regex_replacement.h"
#include "engine/replace.h"
#include "reference_replace.h"
#include "reference_visible.h"
#include "reference_words.h"
#include "util/utf8.h"

namespace tagfeger {
namespace {

struct Input {
  bool ignoreCase = false, wholeWords = false, pattern = false, raw = false, streamed = false;
  TextEncoding encoding = TextEncoding::Utf8;
  ReplaceMode mode = ReplaceMode::ModeText;
  std::int32_t radius = 0;
  std::string_view search, nearText, replacement, doc;

  Comparison Compared() const { return {ignoreCase, encoding, wholeWords}; }
};

std::string_view NextField(std::string_view& rest) {
  const std::size_t end = rest.find('\0');
  const std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

// Input: three bytes of settings, then the search text, the proximity term and the replacement,
// each ended by a NUL byte, then the document.
//  byte 0: 1 ignore case, 2 whole words, 4 Windows-1252, 8 a pattern, 16 a pattern's bytes as
//          they are (not typed), 32 streamed output, 64 a literal search text taken from the
//          document, so that it occurs (its first two bytes give where, its length how long);
//  byte 1: the mode (its value modulo 4);
//  byte 2: the radius (whole-document mode), 0 from 128 on.
std::optional<Input> Parse(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return std::nullopt;
  Input in;
  in.ignoreCase = (data[0] & 1) != 0;
  in.wholeWords = (data[0] & 2) != 0;
  in.encoding = (data[0] & 4) != 0 ? TextEncoding::Windows1252 : TextEncoding::Utf8;
  in.pattern = (data[0] & 8) != 0;
  in.raw = (data[0] & 16) != 0;
  in.streamed = (data[0] & 32) != 0;
  in.mode = static_cast<ReplaceMode>(data[1] % 4);
  in.radius = data[2] < 128 ? data[2] % 24 : 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  in.search = NextField(rest);
  in.nearText = NextField(rest);
  in.replacement = NextField(rest);
  in.doc = rest;
  if ((data[0] & 64) != 0 && !in.pattern && in.search.size() >= 2 && !in.doc.empty()) {
    const std::size_t at = (static_cast<unsigned char>(in.search[0]) * 256u +
                            static_cast<unsigned char>(in.search[1])) %
                           in.doc.size();
    in.search = in.doc.substr(at, in.search.size() - 1);
  }
  return in;
}

[[noreturn]] void Fail(const char* what, const Input& in) {
  std::fprintf(stderr, "engine_fuzz: %s (mode %d, search [%.*s])\n", what,
               static_cast<int>(in.mode), static_cast<int>(in.search.size()), in.search.data());
  std::abort();
}

void Expect(bool holds, const char* what, const Input& in) {
  if (!holds) Fail(what, in);
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Unit unit = utf8::DecodeUnit(text, i);
    if (utf8::IsInvalid(unit)) return false;
    i += unit.size;
  }
  return true;
}

// An output that records its spans, and when asked streams in small pieces.
struct Output {
  std::string buffer, streamed;
  std::vector<ReplacedSpan> spans;

  ByteOutput For(bool stream) {
    ByteOutput out{buffer};
    out.spans = &spans;
    if (stream) {
      out.flush = [this](std::string_view bytes) { streamed.append(bytes); };
      out.flushThreshold = 7;
    }
    return out;
  }
  std::string Text() const { return streamed + buffer; }
};

// The spans name every change: the document with each span's old bytes put in place of its new
// ones is the output, and between the spans nothing changed.
void CheckSpans(const Input& in, const std::string& out, const std::vector<ReplacedSpan>& spans,
                std::size_t count) {
  Expect(spans.size() == count, "one span per replacement", in);
  std::string rebuilt;
  std::size_t copied = 0;
  for (const ReplacedSpan& span : spans) {
    Expect(span.oldOffset >= copied && span.oldOffset + span.oldLength <= in.doc.size(),
           "spans in order inside the document", in);
    rebuilt.append(in.doc.substr(copied, span.oldOffset - copied));
    Expect(span.newOffset == rebuilt.size(), "a span's new offset", in);
    Expect(span.newOffset + span.newLength <= out.size(), "a span inside the output", in);
    rebuilt.append(out, span.newOffset, span.newLength);
    copied = span.oldOffset + span.oldLength;
  }
  rebuilt.append(in.doc.substr(copied));
  Expect(rebuilt == out, "the spans rebuild the output", in);
}

// The fold table with which the byte-wise models compare as the engine does, where one does:
// UTF-8 ignoring case folds every script, which they model for ASCII texts only.
const FoldTable* ModelFold(const Input& in) {
  if (!in.ignoreCase) return &IdentityFold();
  if (in.encoding == TextEncoding::Windows1252) return &Windows1252Fold();
  if (IsAscii(in.doc) && IsAscii(in.search) && IsAscii(in.nearText)) return &AsciiFold();
  return nullptr;
}

std::string ModelResult(const Input& in, const FoldTable& fold) {
  const reference::Words words{in.wholeWords, in.encoding};
  switch (in.mode) {
    case ReplaceMode::ModeText:
    case ReplaceMode::ModeHtml:
      return reference::ReplaceTagsOrText(in.doc, in.search, in.replacement,
                                          static_cast<int>(in.mode), fold, words);
    case ReplaceMode::ModeVisible:
      return reference::ReplaceVisible(in.doc, in.search, in.replacement, fold, words);
    case ReplaceMode::ModeTextHtml:
      return reference::ReplaceNear(std::string(in.doc), in.search, in.replacement, in.radius,
                                    in.nearText, fold, words);
  }
  return std::string(in.doc);
}

std::size_t LiteralInto(const Input& in, ByteOutput out) {
  if (in.mode == ReplaceMode::ModeTextHtml) {
    return ReplaceNearInto(in.doc, in.search, in.replacement, in.Compared(), in.radius, in.nearText,
                           out);
  }
  return ReplaceTagsOrTextInto(in.doc, in.search, in.replacement, in.mode, in.Compared(), out);
}

// A text as a pattern that matches exactly it: every ASCII character other than a letter or a
// digit escaped, the rest as it is.
std::string Quoted(std::string_view text) {
  std::string quoted;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain =
        byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!plain) quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted;
}

// A replacement that writes `text` as it is.
std::string Literally(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '$' || c == '\\') escaped.push_back(c);
    escaped.push_back(c);
  }
  return escaped;
}

// The stretches the mode lets a match lie in, as the models divide the document.
std::vector<std::pair<std::size_t, std::size_t>> ModelStretches(const Input& in) {
  std::vector<bool> allowed(in.doc.size(), in.mode == ReplaceMode::ModeTextHtml);
  if (in.mode == ReplaceMode::ModeVisible) allowed = reference::VisibleBytes(in.doc);
  if (in.mode == ReplaceMode::ModeText || in.mode == ReplaceMode::ModeHtml) {
    const std::vector<bool> taken = reference::ProtectedBytes(in.doc);
    for (const reference::Segment& segment : reference::Segments(in.doc, taken)) {
      if (segment.tag != (in.mode == ReplaceMode::ModeHtml)) continue;
      for (std::size_t i = segment.b; i < segment.e; ++i) allowed[i] = !taken[i];
    }
  }
  std::vector<std::pair<std::size_t, std::size_t>> stretches;
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    if (!allowed[i]) continue;
    std::size_t end = i;
    while (end < allowed.size() && allowed[end]) ++end;
    stretches.emplace_back(i, end);
    i = end;
  }
  if (in.mode == ReplaceMode::ModeTextHtml && in.doc.empty()) stretches.emplace_back(0, 0);
  return stretches;
}

// Every match lies wholly in one stretch (an empty one may stand at either end).
void CheckStretches(const Input& in, const std::vector<ReplacedSpan>& spans) {
  const auto stretches = ModelStretches(in);
  std::size_t k = 0;
  for (const ReplacedSpan& span : spans) {
    while (k < stretches.size() && stretches[k].second < span.oldOffset + span.oldLength) ++k;
    Expect(k < stretches.size() && stretches[k].first <= span.oldOffset,
           "a match inside one stretch of its mode", in);
  }
}

struct PatternRun {
  PatternOutcome outcome;
  Output output;
};

// Runs `search` as a pattern with the input's settings; nothing when a text does not compile.
std::optional<PatternRun> RunPattern(const Input& in, std::string_view search,
                                     std::string_view nearText, std::string_view replacement,
                                     const PatternSettings& settings) {
  PatternError error;
  const auto pattern = RegexPattern::Compile(search, settings, error);
  if (!pattern) return std::nullopt;
  const std::optional<ReplacementTemplate> parsed =
      ReplacementTemplate::Parse(replacement, *pattern, error);
  if (!parsed) return std::nullopt;
  const bool near = in.mode == ReplaceMode::ModeTextHtml && in.radius > 0;
  std::unique_ptr<RegexPattern> nearPattern;
  if (near && !nearText.empty()) {
    nearPattern = RegexPattern::Compile(nearText, settings, error);
    if (!nearPattern) return std::nullopt;
  }
  const PatternLimits limits{.matchLimit = 10'000, .fileBudget = std::chrono::milliseconds(100)};
  const PatternJob job{*pattern,          *parsed, in.mode, in.Compared(), near ? in.radius : 0,
                       nearPattern.get(), limits};
  PatternRun run;
  run.outcome = ReplacePatternInto(in.doc, job, run.output.For(in.streamed));
  return run;
}

void CheckLiteral(const Input& in) {
  Output output;
  const std::size_t count = LiteralInto(in, output.For(in.streamed));
  const std::string out = output.Text();
  if (count == 0) Expect(out == in.doc, "no replacement, no change", in);
  CheckSpans(in, out, output.spans, count);
  if (const FoldTable* fold = ModelFold(in)) {
    Expect(out == ModelResult(in, *fold), "the literal engine agrees with its model", in);
  }
  // The same text quoted as a pattern replaces the same occurrences.
  const bool comparable = in.encoding == TextEncoding::Windows1252 ||
                          (IsValidUtf8(in.search) && IsValidUtf8(in.nearText));
  if (in.search.empty() || !comparable) return;
  const PatternSettings settings{in.ignoreCase, in.encoding, false};
  const auto run =
      RunPattern(in, Quoted(in.search), Quoted(in.nearText), Literally(in.replacement), settings);
  Expect(run.has_value(), "a quoted text compiles", in);
  if (run->outcome.failure != PatternFailure::None) return;
  Expect(run->output.Text() == out, "a quoted text replaces as the literal engine", in);
}

void CheckPattern(const Input& in) {
  const PatternSettings settings{in.ignoreCase, in.encoding, !in.raw};
  const auto run = RunPattern(in, in.search, in.nearText, in.replacement, settings);
  if (!run || run->outcome.failure != PatternFailure::None) return;
  const std::string out = run->output.Text();
  const std::size_t count = run->outcome.replacements;
  if (count == 0) Expect(out == in.doc, "no replacement, no change", in);
  CheckSpans(in, out, run->output.spans, count);
  CheckStretches(in, run->output.spans);
  for (const ReplacedSpan& span : run->output.spans) {
    if (in.wholeWords) {
      Expect(reference::WholeWord(in.doc, span.oldOffset, span.oldLength, in.encoding),
             "a whole word", in);
    }
  }
}

}  // namespace
}  // namespace tagfeger

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<tagfeger::Input> in = tagfeger::Parse(data, size);
  if (!in) return 0;
  if (in->pattern) {
    tagfeger::CheckPattern(*in);
  } else {
    tagfeger::CheckLiteral(*in);
  }
  return 0;
}
