// Pattern replacement: each stretch of the mode is a subject of its own.
#include "engine/regex_replace.h"

#include <optional>
#include <string>

#include "engine/division.h"
#include "engine/keep_case.h"
#include "engine/output_writer.h"
#include "engine/visible_division.h"
#include "engine/word_boundary.h"
#include "util/utf8.h"

namespace tagfeger {
namespace {

// Bytes of the character at `at`: a UTF-8 sequence, or one byte.
std::size_t CharacterSize(std::string_view text, std::size_t at, TextEncoding encoding) {
  if (at >= text.size() || encoding == TextEncoding::Windows1252) return 1;
  return utf8::DecodeUnit(text, at).size;
}

using EmptyAtStart = RegexMatcher::EmptyAtStart;

// Where the search goes on when no match may start at `at` any more: a character later. From
// between the CR and the LF of a line break no empty match may start, as "$" and lookarounds
// would find one there, but a longer one may: it holds the LF.
struct Resume {
  std::size_t offset;
  EmptyAtStart empty;
};
Resume ResumeAfter(std::string_view text, std::size_t at, TextEncoding encoding) {
  if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') {
    return {at + 1, EmptyAtStart::Refused};
  }
  return {at + CharacterSize(text, at, encoding), EmptyAtStart::Allowed};
}

// The last bytes written, as much as the proximity window before a match can need.
class WrittenTail {
 public:
  explicit WrittenTail(std::size_t radius) : radius_(radius) {}

  void Add(std::string_view bytes) {
    data_ += bytes;
    // Trimmed now and then, so that each byte is moved a bounded number of times.
    if (data_.size() > 2 * radius_ + kSlack) data_.erase(0, data_.size() - radius_);
  }
  // The last `count` bytes (fewer when not as many were written).
  std::string_view Last(std::size_t count) const {
    return data_.size() > count ? std::string_view(data_).substr(data_.size() - count)
                                : std::string_view(data_);
  }

 private:
  static constexpr std::size_t kSlack = std::size_t{1} << 16;
  std::size_t radius_;
  std::string data_;
};

class PatternReplacer {
 public:
  PatternReplacer(std::string_view html, const PatternJob& job, OutputWriter& out)
      : html_(html),
        job_(job),
        encoding_(job.comparison.encoding),
        words_(WordRule::Of(job.comparison)),
        out_(out),
        matcher_(job.pattern, job.limits),
        keepCase_(job.comparison, html) {
    if (job.radius > 0) {
      tail_.emplace(static_cast<std::size_t>(job.radius));
      if (job.nearPattern != nullptr) nearMatcher_.emplace(*job.nearPattern, job.limits);
    }
  }

  // Replaces the matches in [begin, end); false when the pattern gave up.
  bool Stretch(std::size_t begin, std::size_t end) {
    const std::string_view subject = html_.substr(begin, end - begin);
    Resume at{0, EmptyAtStart::Allowed};
    while (at.offset <= subject.size()) {
      const RegexMatcher::Result result = matcher_.Find(subject, at.offset, at.empty);
      if (result == RegexMatcher::Result::Failed) return false;
      if (result == RegexMatcher::Result::NoMatch) {
        if (at.empty != EmptyAtStart::OnlyLongerHere) break;
        at = ResumeAfter(subject, at.offset, encoding_);
        continue;
      }
      const std::size_t matchBegin = matcher_.MatchBegin();
      const std::size_t matchEnd = matcher_.MatchEnd();
      const std::size_t pos = begin + matchBegin;
      const std::size_t length = matchEnd - matchBegin;
      bool nearFailed = false;
      if (words_.Accepts(html_, pos, length) && NearAccepts(pos, length, nearFailed)) {
        Write(subject, pos, length);
        at = {matchEnd, length == 0 ? EmptyAtStart::OnlyLongerHere : EmptyAtStart::Allowed};
      } else {
        if (nearFailed) return false;
        at = ResumeAfter(subject, matchBegin, encoding_);
      }
    }
    return true;
  }

  void Finish() { out_.Append(html_.substr(copied_)); }
  std::size_t Count() const { return count_; }
  PatternFailure Failure() const {
    if (matcher_.Failure() != PatternFailure::None) return matcher_.Failure();
    return nearMatcher_ ? nearMatcher_->Failure() : PatternFailure::None;
  }

 private:
  void Write(std::string_view subject, std::size_t pos, std::size_t length) {
    const std::string_view before = html_.substr(copied_, pos - copied_);
    out_.Append(before);
    expanded_.clear();
    job_.replacement.Expand(subject, matcher_, encoding_, expanded_);
    // The whole match decides the case form, whatever parts of it the replacement names.
    if (keepCase_.Active()) keepCase_.Apply(html_.substr(pos, length), expanded_, scratch_);
    out_.AppendReplacement(expanded_, pos, length);
    if (tail_) {
      tail_->Add(before);
      tail_->Add(expanded_);
    }
    copied_ = pos + length;
    ++count_;
  }

  // The proximity condition; `failed` is set when the proximity pattern gave up.
  bool NearAccepts(std::size_t pos, std::size_t length, bool& failed) {
    if (!tail_) return true;
    const auto radius = static_cast<std::size_t>(job_.radius);
    // Before the match, in the document as changed so far: what was written, then the
    // unchanged bytes up to the match.
    std::string_view before;
    const std::size_t unchanged = pos - copied_;
    if (unchanged >= radius) {
      before = html_.substr(pos - radius, radius);
    } else {
      window_.assign(tail_->Last(radius - unchanged));
      window_ += html_.substr(copied_, unchanged);
      before = window_;
    }
    const std::string_view after = html_.substr(pos + length, radius);
    return Found(before, failed) || (!failed && Found(after, failed));
  }

  bool Found(std::string_view window, bool& failed) {
    if (!nearMatcher_) return !window.empty();
    const RegexMatcher::Result result = nearMatcher_->Find(window, 0);
    failed = result == RegexMatcher::Result::Failed;
    return result == RegexMatcher::Result::Match;
  }

  std::string_view html_;
  const PatternJob& job_;
  TextEncoding encoding_;
  WordRule words_;
  OutputWriter& out_;
  RegexMatcher matcher_;
  std::optional<RegexMatcher> nearMatcher_;
  std::optional<WrittenTail> tail_;
  KeepCaseRewriter keepCase_;
  std::string expanded_;
  std::string scratch_;
  std::string window_;
  std::size_t copied_ = 0;
  std::size_t count_ = 0;
};

// Runs `replacer` over every stretch the mode allows; false when the pattern gave up.
bool ReplaceInStretches(std::string_view html, ReplaceMode mode, PatternReplacer& replacer) {
  std::size_t begin = 0, end = 0;
  switch (mode) {
    case ReplaceMode::ModeTextHtml:
      return replacer.Stretch(0, html.size());
    case ReplaceMode::ModeText:
    case ReplaceMode::ModeHtml: {
      PieceScanner pieces(html,
                          mode == ReplaceMode::ModeText ? SegmentKind::Text : SegmentKind::Tag);
      while (pieces.Next(begin, end)) {
        if (!replacer.Stretch(begin, end)) return false;
      }
      return true;
    }
    case ReplaceMode::ModeVisible: {
      VisibleScanner visible(html);
      while (visible.NextStretch(begin, end)) {
        if (!replacer.Stretch(begin, end)) return false;
      }
      return true;
    }
  }
  return true;  // any other mode replaces nothing
}

}  // namespace

PatternOutcome ReplacePatternInto(std::string_view html, const PatternJob& job, ByteOutput out) {
  OutputWriter writer(out, html.size());
  PatternReplacer replacer(html, job, writer);
  PatternOutcome outcome;
  if (!ReplaceInStretches(html, job.mode, replacer)) {
    outcome.failure = replacer.Failure();
    if (outcome.failure == PatternFailure::None) outcome.failure = PatternFailure::Other;
    return outcome;
  }
  replacer.Finish();
  writer.Finish();
  outcome.replacements = replacer.Count();
  return outcome;
}

}  // namespace tagfeger
