// Paths as text: the case-folded form by which rows are ordered, whether one path lies inside
// another, and a readable form of paths whose bytes are not valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tagfeger {

// The path with Unicode simple case folding applied to every valid UTF-8 code point; bytes
// that are not part of a valid UTF-8 sequence are kept as they are. Two paths are equal with
// letter case ignored exactly when their folded forms are equal.
[[nodiscard]] std::string FoldPathCase(std::string_view path);

// Appends FoldPathCase(path) to `out`, for callers that reuse a buffer.
void AppendFoldedPath(std::string_view path, std::string& out);

// Whether path is folder itself or lies below it, comparing whole components: "/site/a" lies
// inside "/site", "/site2/a" does not. Both are absolute paths without "." or ".." segments
// and without a trailing separator, except the root "/", inside which every absolute path lies.
[[nodiscard]] bool LiesInside(std::string_view path, std::string_view folder);

// The number of bytes that the first `chars` characters of text take: UTF-8 code points, each
// byte outside a valid sequence counting as one character. All of text when it is shorter.
[[nodiscard]] std::size_t Utf8PrefixBytes(std::string_view text, std::size_t chars);

// The path as valid UTF-8 for panels and messages. Valid UTF-8 comes back unchanged; a byte
// that is not part of a valid sequence is read as a Windows-1252 character (the code page of
// old file names), and the five bytes that code page leaves undefined become U+FFFD.
[[nodiscard]] std::string DisplayPath(std::string_view path);

// Appends DisplayPath(path) to `out`, for callers that reuse a buffer.
void AppendDisplayPath(std::string_view path, std::string& out);

}  // namespace tagfeger
