// Compiling patterns with PCRE2 and running them within their limits.
#include "engine/regex_pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>

namespace tagfeger {

// The compiled code PCRE2 hands out, freed with it.
struct CompiledPattern {
  pcre2_code* code = nullptr;
  ~CompiledPattern() { pcre2_code_free(code); }
};

namespace {

// The callout every attempt passes first: it keeps the whole file's budget.
constexpr std::uint32_t kBudgetCallout = 255;
// The clock is read at every this many attempts: often enough that the budget overshoots by no
// more than a few attempts of at most matchLimit steps each, rarely enough to cost nothing.
constexpr std::uint32_t kAttemptsPerClockRead = 16;

constexpr std::size_t kJitStackStart = std::size_t{32} * 1024;
constexpr std::size_t kJitStackMost = std::size_t{8} * 1024 * 1024;

std::string ErrorMessage(int code) {
  std::array<PCRE2_UCHAR, 256> buffer{};
  const int length = pcre2_get_error_message(code, buffer.data(), buffer.size());
  if (length < 0) return "unknown error " + std::to_string(code);
  return {reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length)};
}

struct CompileContext {
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  ~CompileContext() { pcre2_compile_context_free(context); }
};

// Compiles `text`; on failure sets `errorCode` and `errorOffset` and returns null.
pcre2_code* CompileText(std::string_view text, std::uint32_t options,
                        const PatternSettings& settings, int& errorCode, std::size_t& errorOffset) {
  CompileContext compile;
  pcre2_set_newline(compile.context, PCRE2_NEWLINE_ANYCRLF);
  if (settings.encoding == TextEncoding::Windows1252) {
    pcre2_set_character_tables(compile.context, Windows1252Tables());
  }
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), options,
                                   &errorCode, &offset, compile.context);
  errorOffset = offset;
  return code;
}

// Whether the first or the last code unit PCRE2 looks for before it tries a match is byte FF.
// Without UTF PCRE2 takes that unit as one without another case (true of Latin-1's ÿ), so a
// caseless pattern that starts or ends with "ÿ" would never match Windows-1252's "Ÿ".
bool LooksForByteFF(const pcre2_code* code) {
  const std::uint32_t queries[][2] = {{PCRE2_INFO_FIRSTCODETYPE, PCRE2_INFO_FIRSTCODEUNIT},
                                      {PCRE2_INFO_LASTCODETYPE, PCRE2_INFO_LASTCODEUNIT}};
  for (const auto& [typeQuery, unitQuery] : queries) {
    std::uint32_t type = 0, unit = 0;
    if (pcre2_pattern_info(code, typeQuery, &type) == 0 && type == 1 &&
        pcre2_pattern_info(code, unitQuery, &unit) == 0 && unit == 0xFF) {
      return true;
    }
  }
  return false;
}

// `text` with "\d" as the ASCII digits it means in HTML files, where Unicode's other digits
// (Devanagari, full-width, ...) do not stand for numbers: "[0-9]" outside a class, "0-9" inside
// one, "\D" outside a class as "[^0-9]". With Unicode properties PCRE2 looks each character up
// for "\d", several times slower than the class; "\w" and "\b" keep their Unicode meaning.
// Quotes ("\Q...\E") and escaped backslashes are passed over.
std::string AsciiDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  bool inClass = false;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'E') quoted = false;
    } else if (c == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == 'd' || (next == 'D' && !inClass)) {
        out += inClass ? "0-9" : next == 'd' ? "[0-9]" : "[^0-9]";
        ++i;
        continue;
      }
      if (next == 'Q') quoted = true;
      out += c;
      out += next;
      ++i;
      continue;
    } else if (c == '[' && !inClass) {
      inClass = true;
      out += c;
      // A "]" right after the opening (or after its "^") belongs to the class.
      if (i + 1 < text.size() && text[i + 1] == '^') out += text[++i];
      if (i + 1 < text.size() && text[i + 1] == ']') out += text[++i];
      continue;
    } else if (c == '[' && inClass && i + 1 < text.size() && text[i + 1] == ':') {
      const std::size_t close = text.find(":]", i + 2);
      if (close != std::string_view::npos) {
        out += text.substr(i, close + 2 - i);
        i = close + 1;
        continue;
      }
    } else if (c == ']' && inClass) {
      inClass = false;
    }
    out += c;
  }
  return out;
}

// The length of the verbs such as "(*CRLF)" or "(*LIMIT_MATCH=100)" that open `text`: they
// must stay in front of everything else.
std::size_t LeadingVerbs(std::string_view text) {
  std::size_t at = 0;
  while (text.substr(at, 2) == "(*") {
    std::size_t i = at + 2;
    while (i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || text[i] == '_')) ++i;
    if (i < text.size() && text[i] == '=') {
      ++i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    if (i >= text.size() || text[i] != ')') break;
    at = i + 1;
  }
  return at;
}

// `text` with the budget's callout in front of every attempt. The pattern is closed in a group
// so that the callout stands before every alternative; the closing bracket is tried in the
// forms that also end a "\Q" quote or a "#" comment left open at the end.
pcre2_code* CompileWithBudget(std::string_view text, std::uint32_t options,
                              const PatternSettings& settings, std::uint32_t groups) {
  const std::size_t verbs = LeadingVerbs(text);
  for (const char* closing : {")", "\\E)", "\n)", "\\E\n)"}) {
    std::string wrapped(text.substr(0, verbs));
    wrapped += "(?C" + std::to_string(kBudgetCallout) + ")(?:";
    wrapped += text.substr(verbs);
    wrapped += closing;
    int errorCode = 0;
    std::size_t errorOffset = 0;
    pcre2_code* code = CompileText(wrapped, options, settings, errorCode, errorOffset);
    std::uint32_t count = 0;
    if (code != nullptr && pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &count) == 0 &&
        count == groups) {
      return code;
    }
    pcre2_code_free(code);
  }
  return nullptr;
}

}  // namespace

RegexPattern::RegexPattern(const PatternSettings& settings)
    : settings_(settings), code_(std::make_unique<CompiledPattern>()) {}

RegexPattern::~RegexPattern() = default;

std::unique_ptr<RegexPattern> RegexPattern::Compile(std::string_view text,
                                                    const PatternSettings& settings,
                                                    PatternError& error) {
  std::string converted;
  std::vector<std::size_t> offsets;
  const std::size_t typedLength = text.size();
  std::uint32_t options = PCRE2_MULTILINE;
  if (settings.ignoreCase) options |= PCRE2_CASELESS;
  if (settings.encoding == TextEncoding::Utf8) {
    options |= PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  } else {
    options |= PCRE2_NEVER_UTF | PCRE2_NEVER_UCP;
    if (settings.typed) {
      std::optional<std::string> forFile = PatternForWindows1252(text, &offsets);
      if (!forFile) {
        error = {"UTF-8 error: the pattern is no valid UTF-8", 0};
        return nullptr;
      }
      converted = std::move(*forFile);
      text = converted;
    }
  }
  int errorCode = 0;
  std::size_t errorOffset = 0;
  pcre2_code* plain = CompileText(text, options, settings, errorCode, errorOffset);
  if (plain == nullptr) {
    // A fault past the last converted byte lies at the end of the text as typed, not one byte
    // into its last character.
    if (!offsets.empty()) {
      errorOffset = errorOffset < offsets.size() ? offsets[errorOffset] : typedLength;
    }
    error = {ErrorMessage(errorCode), errorOffset};
    return nullptr;
  }
  if (settings.encoding == TextEncoding::Windows1252 && LooksForByteFF(plain)) {
    // Compiled once already, so it compiles again.
    options |= PCRE2_NO_START_OPTIMIZE;
    pcre2_code_free(plain);
    plain = CompileText(text, options, settings, errorCode, errorOffset);
    if (plain == nullptr) {
      error = {ErrorMessage(errorCode), 0};
      return nullptr;
    }
  }
  std::unique_ptr<RegexPattern> pattern(new RegexPattern(settings));
  pcre2_pattern_info(plain, PCRE2_INFO_CAPTURECOUNT, &pattern->groupCount_);
  // Without the callout the pattern still keeps its limits for each attempt, and its budget is
  // looked at between matches only.
  pcre2_code* budgeted = nullptr;
  if (settings.encoding == TextEncoding::Utf8) {
    budgeted = CompileWithBudget(AsciiDigits(text), options, settings, pattern->groupCount_);
  }
  if (budgeted == nullptr) {
    budgeted = CompileWithBudget(text, options, settings, pattern->groupCount_);
  }
  if (budgeted != nullptr) {
    pcre2_code_free(plain);
    pattern->code_->code = budgeted;
  } else {
    pattern->code_->code = plain;
  }
  // Where the processor has no JIT, the interpreter matches the same, only slower.
  (void)pcre2_jit_compile(pattern->code_->code, PCRE2_JIT_COMPLETE);
  return pattern;
}

std::optional<std::uint32_t> RegexPattern::GroupNumber(std::string_view name) const {
  const std::string zeroEnded(name);
  const int number = pcre2_substring_number_from_name(
      code_->code, reinterpret_cast<PCRE2_SPTR>(zeroEnded.c_str()));
  if (number < 0 || zeroEnded.find('\0') != std::string::npos) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

struct MatcherState {
  pcre2_match_data* data = nullptr;
  pcre2_match_context* context = nullptr;
  std::chrono::steady_clock::time_point deadline;
  std::uint32_t attempts = 0;
  std::uint32_t finds = 0;
  bool overBudget = false;

  ~MatcherState() {
    pcre2_match_data_free(data);
    pcre2_match_context_free(context);
  }
};

namespace {

// The JIT's stack of this thread, made at its first use and kept until the thread ends: it
// reserves several MiB of address space, which a run over thousands of small files would
// otherwise map and unmap for each one. Null when it cannot be had (then PCRE2 uses a small
// stack of its own, and a deep match fails with the depth limit).
pcre2_jit_stack* ThreadJitStack() {
  struct Holder {
    pcre2_jit_stack* stack = pcre2_jit_stack_create(kJitStackStart, kJitStackMost, nullptr);
    ~Holder() { pcre2_jit_stack_free(stack); }
  };
  thread_local const Holder holder;
  return holder.stack;
}

int BudgetCallout(pcre2_callout_block* block, void* data) {
  auto* state = static_cast<MatcherState*>(data);
  if (block->callout_number != kBudgetCallout) return 0;
  if (++state->attempts % kAttemptsPerClockRead != 0) return 0;
  if (std::chrono::steady_clock::now() <= state->deadline) return 0;
  state->overBudget = true;
  return PCRE2_ERROR_CALLOUT;
}

}  // namespace

RegexMatcher::RegexMatcher(const RegexPattern& pattern, const PatternLimits& limits)
    : pattern_(pattern), state_(std::make_unique<MatcherState>()) {
  MatcherState& state = *state_;
  state.data = pcre2_match_data_create_from_pattern(pattern.code_->code, nullptr);
  state.context = pcre2_match_context_create(nullptr);
  if (state.data == nullptr || state.context == nullptr) {
    failure_ = PatternFailure::Other;
    return;
  }
  pcre2_set_match_limit(state.context, limits.matchLimit);
  pcre2_set_depth_limit(state.context, limits.depthLimit);
  pcre2_set_callout(state.context, BudgetCallout, &state);
  if (pcre2_jit_stack* stack = ThreadJitStack()) {
    pcre2_jit_stack_assign(state.context, nullptr, stack);
  }
  state.deadline = std::chrono::steady_clock::now() + limits.fileBudget;
}

RegexMatcher::~RegexMatcher() = default;

RegexMatcher::Result RegexMatcher::Find(std::string_view subject, std::size_t start,
                                        EmptyAtStart empty) {
  if (failure_ != PatternFailure::None) return Result::Failed;
  MatcherState& state = *state_;
  // Between matches too, for a pattern that could not take the budget's callout; every call
  // is bounded by the step limit, so a look now and then is enough.
  if (++state.finds % kAttemptsPerClockRead == 0 &&
      std::chrono::steady_clock::now() > state.deadline) {
    failure_ = PatternFailure::FileBudget;
    return Result::Failed;
  }
  static constexpr char kNothing[1] = {};
  const char* bytes = subject.data() != nullptr ? subject.data() : kNothing;
  std::uint32_t options = 0;
  if (empty == EmptyAtStart::Refused) options = PCRE2_NOTEMPTY_ATSTART;
  if (empty == EmptyAtStart::OnlyLongerHere) options = PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED;
  const int rc = pcre2_match(pattern_.code_->code, reinterpret_cast<PCRE2_SPTR>(bytes),
                             subject.size(), start, options, state.data, state.context);
  if (rc >= 0) return Result::Match;
  switch (rc) {
    case PCRE2_ERROR_NOMATCH:
      return Result::NoMatch;
    case PCRE2_ERROR_MATCHLIMIT:
      failure_ = PatternFailure::MatchLimit;
      break;
    case PCRE2_ERROR_DEPTHLIMIT:
    case PCRE2_ERROR_HEAPLIMIT:
    case PCRE2_ERROR_JIT_STACKLIMIT:
    case PCRE2_ERROR_NOMEMORY:
      failure_ = PatternFailure::DepthLimit;
      break;
    default:
      failure_ = state.overBudget ? PatternFailure::FileBudget : PatternFailure::Other;
      break;
  }
  return Result::Failed;
}

std::size_t RegexMatcher::MatchBegin() const { return pcre2_get_ovector_pointer(state_->data)[0]; }

std::size_t RegexMatcher::MatchEnd() const { return pcre2_get_ovector_pointer(state_->data)[1]; }

std::optional<std::pair<std::size_t, std::size_t>> RegexMatcher::Group(std::uint32_t group) const {
  if (group >= pcre2_get_ovector_count(state_->data)) return std::nullopt;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(state_->data);
  const std::size_t at = std::size_t{2} * group;
  if (ovector[at] == PCRE2_UNSET) return std::nullopt;
  return std::make_pair(ovector[at], ovector[at + 1]);
}

}  // namespace tagfeger
