// One pass over the bytes that can change what is markup: angle brackets and quotes.
#include "engine/visible_division.h"

#include <algorithm>
#include <bit>

#include "engine/simd_blocks.h"

namespace tagfeger {
namespace {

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

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Whether `name` stands at `at` in any letter case, followed by a blank, "/", ">" or the end.
bool NameAt(std::string_view doc, std::size_t at, std::string_view name) {
  if (at + name.size() > doc.size()) return false;
  for (std::size_t k = 0; k < name.size(); ++k) {
    if (Lower(doc[at + k]) != name[k]) return false;
  }
  const std::size_t after = at + name.size();
  return after == doc.size() || IsBlank(doc[after]) || doc[after] == '/' || doc[after] == '>';
}

constexpr std::string_view kScript = "script";
constexpr std::string_view kStyle = "style";

}  // namespace

VisibleScanner::VisibleScanner(std::string_view doc, SimdLevel level)
    : doc_(doc), level_(level), operators_(doc, level) {}

// The next '<', '>', '"' or '\'' at or after pos_, or the document's size; 64 bytes are
// compared at once and the mask kept, as the division of text segments does with brackets.
std::size_t VisibleScanner::NextEvent() {
  const std::size_t n = doc_.size();
  for (;;) {
    if (maskLoaded_ && pos_ < maskBase_ + 64) {
      const std::uint64_t pending =
          pos_ > maskBase_ ? mask_ & (~std::uint64_t{0} << (pos_ - maskBase_)) : mask_;
      if (pending != 0) return maskBase_ + static_cast<std::size_t>(std::countr_zero(pending));
      pos_ = maskBase_ + 64;
    }
    if (pos_ >= n) return n;
    maskBase_ = pos_;
    const auto* block = reinterpret_cast<const std::uint8_t*>(doc_.data()) + pos_;
    mask_ = pos_ + 64 <= n ? EventsFor(level_)(block)
                           : simd::MatchFirst64(block, n - pos_, '<', '>', '"', '\'');
    maskLoaded_ = true;
  }
}

bool VisibleScanner::Next(std::size_t& begin, std::size_t& end) {
  const std::size_t n = doc_.size();
  while (!done_) {
    const std::size_t i = NextEvent();
    if (i >= n) {
      done_ = true;
      return state_ == State::Text && EmitUpTo(n, begin, end);
    }
    pos_ = i + 1;
    if (Handle(i, begin, end)) return true;
  }
  return false;
}

bool VisibleScanner::EmitUpTo(std::size_t stop, std::size_t& begin, std::size_t& end) const {
  if (stop <= pieceStart_) return false;
  begin = pieceStart_;
  end = stop;
  return true;
}

// A '<' that is no protected operator, in text or in a tag: a comment or a (further) tag.
void VisibleScanner::OpenMarkup(std::size_t i) {
  markupStart_ = i;
  state_ = doc_.substr(i, 4) == "<!--" ? State::Comment : State::Tag;
}

// The '>' at i ends the tag that began at markupStart_; a script or style start tag makes what
// follows its content.
void VisibleScanner::EndTag(std::size_t i) {
  for (std::string_view name : {kScript, kStyle}) {
    if (NameAt(doc_, markupStart_ + 1, name)) {
      state_ = State::Raw;
      rawName_ = name;
      return;
    }
  }
  state_ = State::Text;
  pieceStart_ = i + 1;
}

bool VisibleScanner::ClosesRaw(std::size_t i) const {
  return i + 1 < doc_.size() && doc_[i + 1] == '/' && NameAt(doc_, i + 2, rawName_);
}

// A quote in a tag opens a value when "=" stands before it, blanks aside.
bool VisibleScanner::QuoteOpensValue(std::size_t i) const {
  std::size_t k = i - 1;
  while (k > markupStart_ && IsBlank(doc_[k])) --k;
  return doc_[k] == '=';
}

bool VisibleScanner::Handle(std::size_t i, std::size_t& begin, std::size_t& end) {
  const char c = doc_[i];
  std::size_t length = 0;
  bool isProtected = false;
  // Every bracket is resolved, in order, whatever the state: protection runs along chains of
  // operators that share blanks, and the resolver must see each member.
  if (c == '<' || c == '>') {
    length = operators_.CandidateLength(i);
    isProtected = length != 0 && operators_.ResolveProtected(i, length);
  }
  if (c == '<' && state_ != State::Server && i + 1 < doc_.size() &&
      (doc_[i + 1] == '?' || doc_[i + 1] == '%')) {
    const bool emitted = state_ == State::Text && EmitUpTo(i, begin, end);
    resume_ = state_;
    state_ = State::Server;
    serverStart_ = i;
    serverCloser_ = doc_[i + 1];
    return emitted;
  }
  switch (state_) {
    case State::Text:
      if (isProtected) {
        const bool emitted = EmitUpTo(i - 1, begin, end);
        pieceStart_ = std::max(pieceStart_, i - 1 + length);
        return emitted;
      }
      if (c == '<') {
        const bool emitted = EmitUpTo(i, begin, end);
        OpenMarkup(i);
        return emitted;
      }
      return false;
    case State::Tag:
      if (isProtected) return false;
      if (c == '<') {
        OpenMarkup(i);
      } else if (c == '>') {
        EndTag(i);
      } else if (QuoteOpensValue(i)) {
        state_ = State::Quote;
        quote_ = c;
      }
      return false;
    case State::Quote:
      if (c == quote_) state_ = State::Tag;
      return false;
    case State::Comment:
      if (c == '>' && i >= markupStart_ + 4 && doc_[i - 1] == '-' && doc_[i - 2] == '-') {
        state_ = State::Text;
        pieceStart_ = i + 1;
      }
      return false;
    case State::Raw:
      if (c == '<' && ClosesRaw(i)) {
        state_ = State::Tag;
        markupStart_ = i;
      }
      return false;
    case State::Server:
      if (c == '>' && i >= serverStart_ + 3 && doc_[i - 1] == serverCloser_) {
        state_ = resume_;
        if (state_ == State::Text) pieceStart_ = i + 1;
      }
      return false;
  }
  return false;
}

}  // namespace tagfeger
