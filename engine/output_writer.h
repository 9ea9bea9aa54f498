// Appends the pieces of a transformed document to a ByteOutput, flushing it when it is full.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/replace.h"
#include "util/large_pages.h"

namespace tagfeger {

class OutputWriter {
 public:
  // `expectedSize` is the document's size: an in-memory result reserves it once.
  OutputWriter(ByteOutput& out, std::size_t expectedSize) : out_(out) {
    out_.buffer.clear();
    // An in-memory result gets a little room to grow, as replacements are often longer than
    // what they replace: outgrowing it would copy the whole result once more.
    ReserveLarge(out_.buffer, out_.flush ? std::min(expectedSize, out_.flushThreshold)
                                         : expectedSize + expectedSize / 16);
  }

  void Append(std::string_view bytes) {
    written_ += bytes.size();
    if (!out_.flush || out_.buffer.size() + bytes.size() < out_.flushThreshold) {
      if (out_.buffer.size() + bytes.size() > out_.buffer.capacity()) {
        ReserveLarge(out_.buffer, std::max(out_.buffer.size() + bytes.size(),
                                           out_.buffer.capacity() + out_.buffer.capacity() / 2));
      }
      out_.buffer.append(bytes);
      return;
    }
    if (!out_.buffer.empty()) Flush();
    if (bytes.size() >= out_.flushThreshold) {
      out_.flush(bytes);
    } else {
      out_.buffer.append(bytes);
    }
  }

  // Appends `bytes` in place of the `oldLength` bytes at `oldOffset` of the document, and
  // records the replacement when the output asks for it.
  void AppendReplacement(std::string_view bytes, std::size_t oldOffset, std::size_t oldLength) {
    if (out_.spans != nullptr) {
      out_.spans->push_back(ReplacedSpan{oldOffset, oldLength, written_, bytes.size()});
    }
    Append(bytes);
  }

  // Bytes appended so far, flushed or not.
  std::size_t Written() const { return written_; }

  void Finish() {
    if (out_.flush && !out_.buffer.empty()) Flush();
  }

 private:
  void Flush() {
    out_.flush(out_.buffer);
    out_.buffer.clear();
  }

  ByteOutput& out_;
  std::size_t written_ = 0;
};

}  // namespace tagfeger
