// Snippets of found lines, and the compact list of a find's occurrences.
#include "run/found_list.h"

#include <algorithm>
#include <utility>

#include "engine/file_encoding.h"

namespace tagfeger {
namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

Snippet CutSnippet(std::string_view content, const FoundOccurrence& occurrence, bool utf8,
                   std::size_t most, std::size_t lead) {
  const std::size_t start = std::min(occurrence.offset, content.size());
  const std::size_t stop = std::min(content.size(), start + occurrence.length);
  const std::size_t lineBegin = start - static_cast<std::size_t>(occurrence.column - 1);
  std::size_t lineEnd = stop;
  // An occurrence that takes its line's break along ends that line; otherwise the line it ends
  // on runs to its own break.
  if (stop == start || content[stop - 1] != '\n') {
    const std::size_t feed = content.find('\n', stop);
    lineEnd = feed == std::string_view::npos ? content.size() : feed + 1;
  }
  Snippet snippet{lineBegin, lineEnd, false, false};
  if (lineEnd - lineBegin <= most) return snippet;
  std::size_t begin = start - std::min(lead, start - lineBegin);
  std::size_t end = std::min(lineEnd, begin + most);
  // Near the line's end the room left after the occurrence goes to what stands before it.
  if (end - begin < most) begin = end - most;
  if (utf8) {
    while (begin < start && IsContinuationByte(content[begin])) ++begin;
    while (end > begin && end < lineEnd && IsContinuationByte(content[end])) --end;
  }
  snippet.begin = begin;
  snippet.end = end;
  snippet.cutBefore = begin > lineBegin;
  snippet.cutAfter = end < lineEnd;
  return snippet;
}

void FoundList::AddFile(const std::string& path, std::string_view content,
                        std::span<const FoundOccurrence> occurrences) {
  File file;
  file.path = path;
  file.encoding = DetectEncoding(content);
  file.first = occurrences_.size();
  file.count = occurrences.size();
  const bool utf8 = file.encoding == TextEncoding::Utf8;
  occurrences_.reserve(occurrences_.size() + occurrences.size());
  // The snippets take at most the file's bytes or kSnippetBytes each, whichever is less: room
  // made once saves copying them again and again as the text grows.
  text_.reserve(text_.size() + std::min(content.size(), occurrences.size() * kSnippetBytes));
  Snippet previous{};
  for (const FoundOccurrence& found : occurrences) {
    const Snippet snippet = CutSnippet(content, found, utf8);
    Occurrence occurrence;
    occurrence.line = found.line;
    occurrence.column = found.column;
    // Several occurrences on one short line show the same stretch: it is kept once.
    const bool shared = &found != occurrences.data() && snippet.begin == previous.begin &&
                        snippet.end == previous.end;
    if (!shared) text_.append(content.substr(snippet.begin, snippet.end - snippet.begin));
    occurrence.text =
        shared ? occurrences_.back().text : text_.size() - (snippet.end - snippet.begin);
    occurrence.textLength = static_cast<std::uint16_t>(snippet.end - snippet.begin);
    const std::size_t start = std::clamp(found.offset, snippet.begin, snippet.end);
    const std::size_t stop = std::clamp(found.offset + found.length, start, snippet.end);
    occurrence.markBegin = static_cast<std::uint16_t>(start - snippet.begin);
    occurrence.markLength = static_cast<std::uint16_t>(stop - start);
    occurrence.cutBefore = snippet.cutBefore;
    occurrence.cutAfter = snippet.cutAfter;
    occurrences_.push_back(occurrence);
    previous = snippet;
  }
  files_.push_back(std::move(file));
  if (!occurrences.empty()) ++withOccurrences_;
}

void FoundList::AddProblem(const std::string& path, std::string problem) {
  File file;
  file.path = path;
  file.first = occurrences_.size();
  file.problem = std::move(problem);
  files_.push_back(std::move(file));
}

void FoundList::Append(FoundList&& more) {
  if (files_.empty() && occurrences_.empty() && text_.empty()) {
    *this = std::move(more);
    return;
  }
  const std::size_t occurrenceBase = occurrences_.size();
  const std::size_t textBase = text_.size();
  files_.reserve(files_.size() + more.files_.size());
  for (File& file : more.files_) {
    file.first += occurrenceBase;
    files_.push_back(std::move(file));
  }
  occurrences_.reserve(occurrences_.size() + more.occurrences_.size());
  for (Occurrence occurrence : more.occurrences_) {
    occurrence.text += textBase;
    occurrences_.push_back(occurrence);
  }
  text_ += more.text_;
  withOccurrences_ += more.withOccurrences_;
}

std::size_t FoundList::FileOf(std::size_t occurrence) const {
  // The last file that starts at or before it: files that could not be searched have no
  // occurrences of their own and come before the next file that starts at the same index.
  const auto after =
      std::upper_bound(files_.begin(), files_.end(), occurrence,
                       [](std::size_t index, const File& file) { return index < file.first; });
  return after == files_.begin() ? 0 : static_cast<std::size_t>(after - files_.begin()) - 1;
}

}  // namespace tagfeger
