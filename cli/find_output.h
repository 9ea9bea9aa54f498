// What tagfeger-cli --find prints: occurrences as grep and ripgrep print them, counts, names,
// or JSON Lines, coloured as ripgrep colours them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "run/find_run.h"

namespace tagfeger::cli {

// The escape sequences a terminal colours the parts of a find's output with; empty for plain
// text.
struct FindColours {
  std::string_view path, number, match, reset;
};
inline constexpr FindColours kNoFindColours{};
inline constexpr FindColours kTerminalFindColours{"\x1b[35m", "\x1b[32m", "\x1b[1;31m", "\x1b[0m"};

// Whether output to `fd` is coloured: Always, Never, or for Auto when `fd` is a terminal and
// the environment variable NO_COLOR is unset or empty.
[[nodiscard]] bool ColourWanted(ColourChoice choice, int fd);

// How each file's name ends: ':' before what follows it on its line, or '\0' with -0 (as
// grep -Z writes it), so that any name survives.
struct FindLayout {
  FindColours colours;
  bool nullAfterName = false;
};

// One line per occurrence, "NAME:LINE:COLUMN:TEXT\n": TEXT is the bytes of the line the
// occurrence starts on, without its line break, every occurrence on it marked with
// colours.match. Appended to `out`.
void AppendOccurrenceLines(std::string& out, std::string_view name, std::string_view content,
                           std::span<const FoundOccurrence> occurrences, const FindLayout& layout);

// "NAME:N\n", N the number of occurrences.
void AppendCountLine(std::string& out, std::string_view name, std::int64_t count,
                     const FindLayout& layout);

// "NAME\n", or "NAME\0" with layout.nullAfterName.
void AppendFileName(std::string& out, std::string_view name, const FindLayout& layout);

// One JSON object per occurrence and line:
// {"type":"match","path":...,"line":2,"column":5,"offset":17,"match":"...","lineText":"..."}.
// Bytes that are not UTF-8 (in the path, the match or the line) are written as JsonString
// writes them (\udc80 to \udcff).
void AppendOccurrenceJson(std::string& out, std::string_view path, std::string_view content,
                          std::span<const FoundOccurrence> occurrences);

// {"type":"summary","searched":..,"filesWithMatches":..,"matches":..,"failed":..,
// "skipped":..,"seconds":0.412,"stopped":false} and a newline.
[[nodiscard]] std::string FindSummaryJson(const FindRunResult& result);

}  // namespace tagfeger::cli
