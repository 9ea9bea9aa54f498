// Reading a small file whole.
#include "util/file_text.h"

#include <array>
#include <cstdio>

namespace tagfeger {

std::optional<std::string> ReadFileText(const std::string& file) {
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  if (stream == nullptr) return std::nullopt;
  std::string text;
  std::array<char, 16384> buffer{};
  std::size_t got = 0;
  // fread returns 0 at end of file and on error alike, so ferror below tells which.
  while ((got = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0) {
    text.append(buffer.data(), got);
  }
  // Checked before fclose frees the stream; a read error discards the partial text.
  const bool failed = std::ferror(stream) != 0;
  std::fclose(stream);
  if (failed) return std::nullopt;
  return text;
}

}  // namespace tagfeger
