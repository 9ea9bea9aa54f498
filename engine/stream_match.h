// Incremental matchers that follow a growing text (the part of a document already passed, as
// changed so far) and remember where the last occurrence of a pattern in it started.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/byte_search.h"
#include "engine/pattern.h"
#include "util/unicode_case.h"
#include "util/utf8.h"

namespace tagfeger {

// Knuth-Morris-Pratt over folded bytes.
class ByteStreamMatcher {
 public:
  static constexpr bool kUnits = false;

  explicit ByteStreamMatcher(const BytePattern& pattern)
      : pattern_(reinterpret_cast<const std::uint8_t*>(pattern.folded.data())),
        m_(pattern.folded.size()),
        fold_(pattern.fold->data()),
        fail_(FailureFunction(pattern.folded)) {}

  // Forgets everything; the next byte fed stands at `position` of the text.
  void Restart(std::size_t position) {
    position_ = position;
    state_ = 0;
    lastStart_ = kNotFound;
  }

  void Feed(const char* data, std::size_t size) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint8_t c = fold_[p[i]];
      while (state_ > 0 && c != pattern_[state_]) state_ = fail_[state_];
      if (c == pattern_[state_]) ++state_;
      if (state_ == m_) {
        lastStart_ = position_ + i + 1 - m_;
        state_ = fail_[state_];
      }
    }
    position_ += size;
  }

  std::size_t Position() const { return position_; }

  // Start of the latest occurrence fed so far, or kNotFound.
  std::size_t LastStart() const { return lastStart_; }

  // Whether an occurrence fed so far starts at or after `windowStart`.
  bool FoundFrom(std::size_t windowStart) const {
    return lastStart_ != kNotFound && lastStart_ >= windowStart;
  }

 private:
  const std::uint8_t* pattern_;
  std::size_t m_;
  const std::uint8_t* fold_;
  std::vector<std::uint32_t> fail_;
  std::size_t position_ = 0;
  std::uint32_t state_ = 0;
  std::size_t lastStart_ = kNotFound;
};

// Knuth-Morris-Pratt over case-folded UTF-8 units. Bytes of a sequence that is not complete
// yet wait until the next bytes decide it.
class UnitStreamMatcher {
 public:
  static constexpr bool kUnits = true;

  explicit UnitStreamMatcher(const UnitPattern& pattern)
      : pattern_(pattern.units),
        m_(pattern.units.size()),
        fail_(FailureFunction(pattern.units)),
        starts_(pattern.units.size(), 0) {}

  void Restart(std::size_t position) {
    position_ = position;
    state_ = 0;
    lastStart_ = kNotFound;
    pendingSize_ = 0;
  }

  void Feed(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      pending_[pendingSize_++] = static_cast<std::uint8_t>(data[i]);
      ++position_;
      Drain();
    }
  }

  std::size_t Position() const { return position_; }

  std::size_t LastStart() const { return lastStart_; }

  bool FoundFrom(std::size_t windowStart) const {
    return lastStart_ != kNotFound && lastStart_ >= windowStart;
  }

 private:
  static std::size_t SequenceLength(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
  }

  // Decodes every unit the pending bytes already decide.
  void Drain() {
    while (pendingSize_ > 0) {
      const std::size_t need = SequenceLength(pending_[0]);
      if (need > pendingSize_) {
        bool stillPossible = true;
        for (std::size_t k = 1; k < pendingSize_; ++k) {
          stillPossible = stillPossible && utf8::IsContinuation(pending_[k]);
        }
        if (stillPossible) return;
      }
      const utf8::Unit unit = utf8::DecodeUnit(pending_, pending_ + pendingSize_);
      const char32_t value = utf8::FoldedValue(unit, SimpleCaseFold);
      Emit(value, position_ - pendingSize_);
      for (std::size_t k = unit.size; k < pendingSize_; ++k) pending_[k - unit.size] = pending_[k];
      pendingSize_ -= unit.size;
    }
  }

  void Emit(char32_t c, std::size_t start) {
    starts_[units_ % m_] = start;
    ++units_;
    while (state_ > 0 && c != pattern_[state_]) state_ = fail_[state_];
    if (c == pattern_[state_]) ++state_;
    if (state_ == m_) {
      lastStart_ = starts_[(units_ - m_) % m_];
      state_ = fail_[state_];
    }
  }

  const std::vector<char32_t>& pattern_;
  std::size_t m_;
  std::vector<std::uint32_t> fail_;
  std::vector<std::size_t> starts_;  // ring: start of the last m_ units
  std::size_t units_ = 0;
  std::uint8_t pending_[4] = {};
  std::size_t pendingSize_ = 0;
  std::size_t position_ = 0;
  std::uint32_t state_ = 0;
  std::size_t lastStart_ = kNotFound;
};

}  // namespace tagfeger
