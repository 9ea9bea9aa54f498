// One pass over the bytes that can change what is markup: angle brackets and quotes.
#include "engine/visible_division.h"

#include <algorithm>
#include <bit>

#include "engine/simd_blocks.h"
#include "engine/visible_blocks.h"

namespace tagfeger {
namespace {

using blocks::IsBlank;
using blocks::NameStandsAt;
using blocks::RawNameStandingAt;
using simd::Avx2Blocks;
using simd::Match64;
using simd::ScalarBlocks;
using simd::Sse2Blocks;

// Bit k set when block[k] is an angle bracket or a quote, for k below 64.
template <class Blocks>
std::uint64_t Events(const std::uint8_t* block) {
  return Match64<Blocks>(block, '<', '>', '"', '\'');
}

TAGFEGER_BLOCK_SCAN_AVX2 std::uint64_t EventsAvx2(const std::uint8_t* block) {
  return Events<Avx2Blocks>(block);
}

auto EventsFor(SimdLevel level) {
  return simd::ForLevel(level, Events<ScalarBlocks>, Events<Sse2Blocks>, EventsAvx2);
}

}  // namespace

VisibleScanner::VisibleScanner(std::string_view doc, SimdLevel level)
    : doc_(doc),
      level_(level),
      masks_(MasksFor(level)),
      common_(CommonFor(level)),
      operators_(doc, level) {}

bool VisibleScanner::Covers(std::size_t pos, std::size_t length) {
  queryPos_ = pos;
  std::erase_if(closed_, [pos](const Stretch& s) { return s.end <= pos; });
  // An event at pos + length can still take the occurrence's last byte: the blank before a
  // protected operator.
  RunTo(pos + length);
  const std::size_t end = pos + length;
  for (const Stretch& s : closed_) {
    if (s.begin <= pos && end <= s.end) return true;
  }
  return state_ == State::Text && pieceStart_ <= pos;
}

bool VisibleScanner::InTextAt(std::size_t p) {
  if (scanned_ > p) return false;  // a query that ran past `p` took events at or after it
  queryPos_ = p;
  if (p > 0) RunTo(p - 1);
  return state_ == State::Text;
}

bool VisibleScanner::NextStretch(std::size_t& begin, std::size_t& end) {
  // With the query at 0 every event takes the event path, which records each stretch it closes.
  constexpr std::size_t kStep = std::size_t{1} << 16;
  const std::size_t n = doc_.size();
  for (;;) {
    if (nextClosed_ < closed_.size()) {
      begin = closed_[nextClosed_].begin;
      end = closed_[nextClosed_].end;
      ++nextClosed_;
      return true;
    }
    closed_.clear();
    nextClosed_ = 0;
    if (scanned_ >= n) break;
    RunTo(std::min(n - 1, scanned_ + kStep));
  }
  if (lastGiven_ || state_ != State::Text || pieceStart_ >= n) return false;
  lastGiven_ = true;
  begin = pieceStart_;
  end = n;
  return true;
}

// Handles every '<', '>', '"' and '\'' up to and including `limit`, in order. They are found
// 64 bytes at a time and the mask is kept, so markup with an event every few bytes costs one
// vector compare per 64 bytes, not one per event.
void VisibleScanner::RunTo(std::size_t limit) {
  const std::size_t n = doc_.size();
  if (n == 0) return;
  const std::size_t stop = std::min(limit, n - 1);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(doc_.data());
  const auto events = EventsFor(level_);
  FollowBlocks();
  while (scanned_ <= stop) {
    if (!maskLoaded_ || scanned_ >= maskBase_ + 64) {
      maskBase_ = scanned_;
      mask_ = scanned_ + 64 <= n
                  ? events(bytes + scanned_)
                  : simd::MatchFirst64(bytes + scanned_, n - scanned_, '<', '>', '"', '\'');
      maskLoaded_ = true;
    }
    std::uint64_t pending =
        scanned_ > maskBase_ ? mask_ & (~std::uint64_t{0} << (scanned_ - maskBase_)) : mask_;
    for (; pending != 0; pending &= pending - 1) {
      const std::size_t i = maskBase_ + static_cast<std::size_t>(std::countr_zero(pending));
      if (i > stop) {
        scanned_ = i;
        return;
      }
      Handle(i);
    }
    scanned_ = std::min(maskBase_ + 64, stop + 1);
  }
}

void VisibleScanner::CloseStretch(std::size_t end) {
  if (end > pieceStart_ && end > queryPos_) closed_.push_back({pieceStart_, end});
}

// A '<' that is no protected operator, in text or in a tag: a comment or a (further) tag.
void VisibleScanner::OpenMarkup(std::size_t i) {
  markupStart_ = i;
  rawTag_ = !RawNameAt(i).empty();
  const bool comment =
      i + 3 < doc_.size() && doc_[i + 1] == '!' && doc_[i + 2] == '-' && doc_[i + 3] == '-';
  state_ = comment ? State::Comment : State::Tag;
}

// The '>' at i ends the tag that began at markupStart_; a script or style start tag makes what
// follows its content.
void VisibleScanner::EndTag(std::size_t i) {
  rawName_ = RawNameAt(markupStart_);
  if (!rawName_.empty()) {
    state_ = State::Raw;
    return;
  }
  state_ = State::Text;
  pieceStart_ = i + 1;
}

// "script" or "style" when the tag whose '<' stands at `opener` is a start tag of that name;
// otherwise empty.
std::string_view VisibleScanner::RawNameAt(std::size_t opener) const {
  return RawNameStandingAt(doc_, opener + 1);
}

bool VisibleScanner::ClosesRaw(std::size_t i) const {
  return i + 1 < doc_.size() && doc_[i + 1] == '/' && NameStandsAt(doc_, i + 2, rawName_);
}

// A quote in a tag opens a value when "=" stands before it, blanks aside.
bool VisibleScanner::QuoteOpensValue(std::size_t i) const {
  std::size_t k = i - 1;
  while (k > markupStart_ && IsBlank(doc_[k])) --k;
  return doc_[k] == '=';
}

void VisibleScanner::Handle(std::size_t i) {
  const char c = doc_[i];
  std::size_t length = 0;
  bool isProtected = false;
  // Every operator candidate is resolved, in order, whatever the state: protection runs along
  // chains of operators that share blanks, and the resolver must see each member. Only a
  // bracket after a blank can be one.
  if (c != '"' && c != '\'' && i > 0 && doc_[i - 1] == ' ') {
    length = operators_.CandidateLength(i);
    isProtected = length != 0 && IsProtected(i, length);
  }
  if (c == '<' && state_ != State::Server && i + 1 < doc_.size() &&
      (doc_[i + 1] == '?' || doc_[i + 1] == '%')) {
    if (state_ == State::Text) CloseStretch(i);
    resume_ = state_;
    state_ = State::Server;
    serverStart_ = i;
    serverCloser_ = doc_[i + 1];
    return;
  }
  switch (state_) {
    case State::Text:
      if (isProtected) {
        CloseStretch(i - 1);
        pieceStart_ = std::max(pieceStart_, i - 1 + length);
      } else if (c == '<') {
        CloseStretch(i);
        OpenMarkup(i);
      }
      return;
    case State::Tag:
      if (isProtected) return;
      if (c == '<') {
        OpenMarkup(i);
      } else if (c == '>') {
        EndTag(i);
      } else if (QuoteOpensValue(i)) {
        state_ = State::Quote;
        quote_ = c;
      }
      return;
    case State::Quote:
      if (c == quote_) state_ = State::Tag;
      return;
    case State::Comment:
      if (c == '>' && i >= markupStart_ + 4 && doc_[i - 1] == '-' && doc_[i - 2] == '-') {
        state_ = State::Text;
        pieceStart_ = i + 1;
      }
      return;
    case State::Raw:
      if (c == '<' && ClosesRaw(i)) {
        state_ = State::Tag;
        markupStart_ = i;
        rawTag_ = false;
      }
      return;
    case State::Server:
      if (c == '>' && i >= serverStart_ + 3 && doc_[i - 1] == serverCloser_) {
        state_ = resume_;
        if (state_ == State::Text) pieceStart_ = i + 1;
      }
      return;
  }
}

}  // namespace tagfeger
