// The inputs of the engine benchmarks: documents read from files or built in code, and the
// buffers that every case reuses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tagfeger::bench {

// A byte sequence kept for the whole run, and where it came from (for messages).
struct Document {
  std::string bytes;
  std::string origin;
};

// Result of reading a file: on failure `message` says why and `document` is empty.
struct [[nodiscard]] LoadResult {
  Document document;
  std::string message;
  bool Ok() const { return message.empty(); }
};

// Reads the whole file at `path` as raw bytes.
LoadResult LoadDocument(const std::string& path);

// `count` copies of `letter`: the input on which a proximity test that rescans its windows
// for every occurrence becomes quadratic.
Document RepeatedLetter(std::size_t count, char letter);

// Which of the two buffers every case reuses: where the engine writes, and where the memcpy
// beside it copies to.
enum class BufferUse : std::uint8_t { Output = 0, Copy = 1 };

// That buffer, empty, with at least `minCapacity` bytes of capacity. Whenever it has to grow,
// every page is written here, outside any measurement, so that no case pays for the first
// touch of fresh memory; the engine clears it and reuses its capacity.
std::string& WarmBuffer(BufferUse use, std::size_t minCapacity);

}  // namespace tagfeger::bench
