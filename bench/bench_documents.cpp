// The inputs of the engine benchmarks: documents read from files or built in code, and the
// buffers that every case reuses.
#include "bench/bench_documents.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tagfeger::bench {

LoadResult LoadDocument(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, path + ": " + std::strerror(errno)};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0) return {{}, path + ": size unknown"};
  Document document{std::string(static_cast<std::size_t>(size), '\0'), path};
  if (!in.read(document.bytes.data(), size)) return {{}, path + ": read failed"};
  return {std::move(document), {}};
}

Document RepeatedLetter(std::size_t count, char letter) {
  std::ostringstream origin;
  origin << count << " x '" << letter << "'";
  return {std::string(count, letter), origin.str()};
}

std::string& WarmBuffer(BufferUse use, std::size_t minCapacity) {
  static std::array<std::string, 2> buffers;
  std::string& buffer = buffers[static_cast<int>(use)];
  if (buffer.capacity() < minCapacity) {
    buffer.clear();
    buffer.shrink_to_fit();
    buffer.reserve(minCapacity);
    // Writing every byte makes the kernel map the pages now; clear() keeps the capacity.
    buffer.assign(buffer.capacity(), '\x5A');
  }
  buffer.clear();
  return buffer;
}

}  // namespace tagfeger::bench
