// Small stateless text helpers: path separator, choice, fields, escapes, placeholders, version.
// Texts are UTF-8 in std::string; none of these routines fails, shows anything or keeps state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tagfeger {

inline constexpr char kPathSeparator = '/';

// Returns path followed by kPathSeparator unless path already ends with it; the name speaks of
// a backslash, but the separator is "/". The empty path yields the separator.
[[nodiscard]] std::string AddBackslash(std::string_view path);

// Returns whenTrue when flag is non-zero, else whenFalse. Both texts are built by the caller.
[[nodiscard]] std::string IIfStr(std::string_view whenTrue, std::int16_t flag,
                                 std::string_view whenFalse);

// Field number `index` (counted from 1) of text split at every occurrence of separator (an
// empty separator means one blank). Adjacent separators give an empty field; a missing field
// gives the empty string; a field never contains a separator. compare 0 matches the separator
// byte for byte; compare 1 ignores letter case by Unicode simple case folding per code point
// (invalid UTF-8 bytes match only themselves). An index below 1 gives the empty string.
[[nodiscard]] std::string GetToken(std::string_view text, std::int32_t index,
                                   std::string_view separator = {}, std::int32_t compare = 0);

// Expands backslash escapes of message and address templates in one pass: \t tab, \n carriage
// return (code 13 alone), \l line feed, \h double quotation mark, letters in either case; a
// backslash before anything else is dropped and that character kept (so "\\" gives "\"); a
// backslash at the very end is dropped.
[[nodiscard]] std::string ExpandEscapes(std::string_view text);

// The values of the placeholders %1 to %10; values not given are empty.
using PlaceholderValues = std::array<std::string_view, 10>;

// For n = 1 to 10 in this order, replaces every occurrence of "%n" in the current text by
// value n (exact match; text inserted in step n is searched again from step n + 1 on, not in
// step n). A "%" not followed by a placeholder stays. Note that step 1 also matches the start
// of "%10", which therefore reads as value 1 followed by "0".
[[nodiscard]] std::string FillPlaceholders(std::string_view templateText,
                                           const PlaceholderValues& values = {});

// ExpandEscapes applied to FillPlaceholders' result, so escapes inside the values expand too.
[[nodiscard]] std::string FormatText(std::string_view templateText,
                                     const PlaceholderValues& values = {});

// A program version: the build's own comes from the compile definitions.
struct VersionNumbers {
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t revision = 0;
};

// Reads only bit 0x100 and the low byte of flags. Core text: "4.5.114" with bit 0x100 clear;
// with it set "4.5" plus, for a revision of 100 or more, the letter with code 96 + revision / 100
// rounded half to even ("4.5a"; "?" past "z", from revision 2651). Low byte 0: " (V" core ")"; 1:
// core; 2: " [V" core "]"; anything else: empty.
[[nodiscard]] std::string VersionText(std::int32_t flags);

// As above for any version numbers (the build's are fixed, so tests use this one).
[[nodiscard]] std::string VersionText(std::int32_t flags, const VersionNumbers& version);

}  // namespace tagfeger
