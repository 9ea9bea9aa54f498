// Case folding, containment and display form of native path bytes.
#include "filelist/path_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "util/unicode_case.h"
#include "util/utf8.h"
#include "util/windows1252.h"

namespace tagfeger {

void AppendFoldedPath(std::string_view path, std::string& out) {
  std::size_t at = 0;
  while (at < path.size()) {
    const char byte = path[at];
    if (static_cast<unsigned char>(byte) < 0x80) {
      // Most paths are ASCII; simple case folding of ASCII is plain lower-casing.
      out.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte);
      ++at;
      continue;
    }
    const utf8::Unit unit = utf8::DecodeUnit(path, at);
    // An invalid byte advances by one only, so the next byte is tried afresh as the start of a
    // sequence.
    if (utf8::IsInvalid(unit)) {
      out.push_back(byte);
      ++at;
      continue;
    }
    // A folded code point can take a different number of bytes than the original, so the output's
    // length need not match the input's.
    utf8::AppendUtf8(out, SimpleCaseFold(unit.value));
    at += unit.size;
  }
}

std::string FoldPathCase(std::string_view path) {
  std::string folded;
  folded.reserve(path.size());
  AppendFoldedPath(path, folded);
  return folded;
}

bool LiesInside(std::string_view path, std::string_view folder) {
  // Without this case the component check below would test path[1] == '/' and reject "/site" as
  // lying inside "/".
  if (folder == "/") return path.starts_with('/');
  // For folder "/site" and path "/site2/a", the prefix matches but path[5] is '2', so the result
  // is false.
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::size_t Utf8PrefixBytes(std::string_view text, std::size_t chars) {
  std::size_t at = 0;
  for (std::size_t count = 0; count < chars && at < text.size(); ++count) {
    at += utf8::DecodeUnit(text, at).size;
  }
  // When text runs out before `chars` characters have been counted, the result is text.size().
  return at;
}

void AppendDisplayPath(std::string_view path, std::string& out) {
  // Most paths are ASCII, which needs no decoding: up to the first other byte, copied at once.
  const auto ascii = std::find_if(
      path.begin(), path.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
  // at is the index of the first byte at or above 0x80, or path.size() when the whole path is
  // ASCII.
  std::size_t at = static_cast<std::size_t>(ascii - path.begin());
  out.append(path.substr(0, at));
  while (at < path.size()) {
    const utf8::Unit unit = utf8::DecodeUnit(path, at);
    if (utf8::IsInvalid(unit)) {
      // Only the single offending byte is reinterpreted and written as its UTF-8 encoding; valid
      // sequences before and after are copied unchanged.
      utf8::AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(path[at])));
    } else {
      out.append(path.substr(at, unit.size));
    }
    at += unit.size;
  }
}

std::string DisplayPath(std::string_view path) {
  std::string shown;
  shown.reserve(path.size());
  AppendDisplayPath(path, shown);
  return shown;
}

}  // namespace tagfeger
