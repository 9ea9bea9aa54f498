// The lines of tagfeger-cli --find, built straight into one buffer.
#include "cli/find_output.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "cli/json_lines.h"

namespace tagfeger::cli {
namespace {

// Writes the decimal digits with std::to_chars, which uses no locale; 24 bytes are more than the
// 20 characters the longest std::int64_t needs, minus sign included, so the result always fits.
void AppendNumber(std::string& out, std::int64_t value) {
  std::array<char, 24> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), end);
}

// Puts the escape sequence before the text and colours.reset after it; with kNoFindColours both
// are empty, so only the text is appended.
void AppendColoured(std::string& out, std::string_view text, std::string_view colour,
                    const FindColours& colours) {
  out += colour;
  out += text;
  out += colours.reset;
}

// The name ends with ':' so a line number or count can follow it, or with '\0' under -0.
void AppendName(std::string& out, std::string_view name, const FindLayout& layout) {
  AppendColoured(out, name, layout.colours.path, layout.colours);
  out += layout.nullAfterName ? '\0' : ':';
}

// The number sits inside its own colour and reset, so the ':' after it stays plain.
void AppendColouredNumber(std::string& out, std::int64_t value, const FindColours& colours) {
  out += colours.number;
  AppendNumber(out, value);
  out += colours.reset;
}

// The line's text with the occurrences that lie on it marked; `onLine` holds them in order.
void AppendMarkedLine(std::string& out, std::string_view content, std::size_t lineStart,
                      std::string_view text, std::span<const FoundOccurrence> onLine,
                      const FindColours& colours) {
  // `written` is the first byte not yet copied and starts at the line's first byte; `lineEnd` is
  // where the line break would begin.
  const std::size_t lineEnd = lineStart + text.size();
  std::size_t written = lineStart;
  for (const FoundOccurrence& occurrence : onLine) {
    // Clamping `begin` to `written` keeps overlapping occurrences from being marked twice, and
    // clamping `end` to `lineEnd` cuts an occurrence that runs past the line break. Example with
    // the line at 10 to 20: [12,15) is marked, then [13,17) becomes [15,17).
    const std::size_t begin = std::max(occurrence.offset, written);
    const std::size_t end = std::min(occurrence.offset + occurrence.length, lineEnd);
    if (begin >= end) continue;  // an empty match, or one that starts at the line break
    out.append(content.substr(written, begin - written));
    AppendColoured(out, content.substr(begin, end - begin), colours.match, colours);
    written = end;
  }
  // Copies whatever follows the last marked occurrence, up to the line break.
  out.append(content.substr(written, lineEnd - written));
}

// Whole numbers, so that no locale can turn the point into a comma.
std::string Seconds(std::chrono::milliseconds elapsed) {
  // For example, 61005 ms gives "61.005", with the milliseconds padded to three digits.
  const std::int64_t millis = elapsed.count();
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%lld.%03d", static_cast<long long>(millis / 1000),
                static_cast<int>(millis % 1000));
  return text.data();
}

}  // namespace

bool ColourWanted(ColourChoice choice, int fd) {
  switch (choice) {
    // With Always or Never the choice holds even when the output is not a terminal and NO_COLOR is
    // set.
    case ColourChoice::Always:
      return true;
    case ColourChoice::Never:
      return false;
    case ColourChoice::Auto:
      break;
  }
  // The convention of no-color.org: set and not empty turns colour off.
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && *noColour != '\0') return false;
  // For Auto, colour is used only when `fd` is a terminal.
  return ::isatty(fd) == 1;
}

void AppendOccurrenceLines(std::string& out, std::string_view name, std::string_view content,
                           std::span<const FoundOccurrence> occurrences, const FindLayout& layout) {
  const FindColours& colours = layout.colours;
  // This relies on the occurrences coming grouped by line, each line's occurrences one after
  // another.
  std::size_t lineBegin = 0;  // the first occurrence on the current line
  for (std::size_t i = 0; i < occurrences.size(); ++i) {
    const FoundOccurrence& occurrence = occurrences[i];
    // The first occurrence on a new line starts a new group. Every occurrence prints its own row,
    // so a line with two occurrences is printed twice, each time with both occurrences marked.
    if (occurrences[lineBegin].line != occurrence.line) lineBegin = i;
    AppendName(out, name, layout);
    AppendColouredNumber(out, occurrence.line, colours);
    out += ':';
    AppendColouredNumber(out, occurrence.column, colours);
    out += ':';
    const std::string_view text = LineOf(content, occurrence);
    // Without a match colour the line is copied as it is and the scan for its other occurrences is
    // skipped.
    if (colours.match.empty()) {
      out += text;
    } else {
      // Moves `lineEnd` to one past the last occurrence on the same line, so the subspan covers
      // the whole group.
      std::size_t lineEnd = i + 1;
      while (lineEnd < occurrences.size() && occurrences[lineEnd].line == occurrence.line) {
        ++lineEnd;
      }
      // Takes `column` as the 1-based byte position on the line. For example, offset 17 and column
      // 5 give a line start of 13.
      const std::size_t lineStart =
          occurrence.offset - static_cast<std::size_t>(occurrence.column - 1);
      AppendMarkedLine(out, content, lineStart, text,
                       occurrences.subspan(lineBegin, lineEnd - lineBegin), colours);
    }
    out += '\n';
  }
}

void AppendCountLine(std::string& out, std::string_view name, std::int64_t count,
                     const FindLayout& layout) {
  AppendName(out, name, layout);
  AppendNumber(out, count);
  out += '\n';
}

void AppendFileName(std::string& out, std::string_view name, const FindLayout& layout) {
  AppendColoured(out, name, layout.colours.path, layout.colours);
  out += layout.nullAfterName ? '\0' : '\n';
}

void AppendOccurrenceJson(std::string& out, std::string_view path, std::string_view content,
                          std::span<const FoundOccurrence> occurrences) {
  // The path is escaped once per file and reused on every match object.
  const std::string pathText = JsonString(path);
  for (const FoundOccurrence& occurrence : occurrences) {
    out += R"({"type":"match","path":)";
    out += pathText;
    out += R"(,"line":)";
    AppendNumber(out, occurrence.line);
    out += R"(,"column":)";
    AppendNumber(out, occurrence.column);
    out += R"(,"offset":)";
    AppendNumber(out, static_cast<std::int64_t>(occurrence.offset));
    out += R"(,"match":)";
    // The match is the occurrence's exact bytes, and `lineText` is the whole line it starts on.
    out += JsonString(content.substr(occurrence.offset, occurrence.length));
    out += R"(,"lineText":)";
    out += JsonString(LineOf(content, occurrence));
    out += "}\n";
  }
}

std::string FindSummaryJson(const FindRunResult& result) {
  std::string out = R"({"type":"summary","searched":)";
  AppendNumber(out, result.searched);
  out += R"(,"filesWithMatches":)";
  AppendNumber(out, result.filesWithOccurrences);
  out += R"(,"matches":)";
  AppendNumber(out, result.occurrences);
  out += R"(,"failed":)";
  AppendNumber(out, result.failed);
  out += R"(,"skipped":)";
  // "skipped" counts the files the find passed over.
  AppendNumber(out, result.passedOver);
  out += R"(,"seconds":)";
  out += Seconds(result.elapsed);
  out += R"(,"stopped":)";
  out += result.stopped ? "true" : "false";
  out += "}\n";
  return out;
}

}  // namespace tagfeger::cli
