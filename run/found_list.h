// The occurrences of a find kept for a list of them: per occurrence its line, column and a cut
// snippet of its line, never a file's content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/replace.h"
#include "run/find_run.h"

namespace tagfeger {

// How much of an occurrence's line a snippet keeps: at most kSnippetBytes bytes, of which at
// most kSnippetLead stand before the occurrence when the line has to be cut.
inline constexpr std::size_t kSnippetBytes = 200;
inline constexpr std::size_t kSnippetLead = 60;

// A stretch of a file's bytes that shows one occurrence, as offsets into the content.
struct Snippet {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool cutBefore = false;  // the line goes on before `begin`
  bool cutAfter = false;   // the line goes on after `end`

  friend bool operator==(const Snippet&, const Snippet&) = default;
};

// The lines `occurrence` stands on in `content`: from the start of the line it starts on to the
// end of the line it ends on, that line's break included ("\n" or "\r\n"; none at the end of
// the content), so that a break inside or at the end of the occurrence is seen. A stretch longer
// than `most` bytes is cut to `most` bytes: up to `lead` of them before the occurrence (more
// where the line ends soon after it), the rest from the occurrence on. With `utf8` set no cut
// falls inside a UTF-8 character. `occurrence` must be one that LocateOccurrences made for
// `content`.
[[nodiscard]] Snippet CutSnippet(std::string_view content, const FoundOccurrence& occurrence,
                                 bool utf8, std::size_t most = kSnippetBytes,
                                 std::size_t lead = kSnippetLead);

// The occurrences of many files in list order, added file by file and appended batch to batch.
// Each occurrence takes 32 bytes plus its snippet of at most kSnippetBytes bytes (shared with the
// occurrence before it when both show the same stretch), so memory grows with the number of
// occurrences, never with the size of the files. Not thread-safe; moved between threads whole.
class FoundList {
 public:
  struct File {
    std::string path;                            // native bytes, as the row holds it
    TextEncoding encoding = TextEncoding::Utf8;  // of its snippets
    std::size_t first = 0;                       // index of its first occurrence
    std::size_t count = 0;                       // its occurrences
    std::string problem;  // why it could not be searched (an error text); empty when it was
  };
  struct Occurrence {
    std::int64_t line = 0;    // 1-based, as FoundOccurrence counts
    std::int64_t column = 0;  // 1-based byte column
    std::uint64_t text = 0;   // where its snippet starts in Text()
    std::uint16_t textLength = 0;
    std::uint16_t markBegin = 0;  // the occurrence within the snippet, in bytes
    std::uint16_t markLength = 0;
    bool cutBefore = false;
    bool cutAfter = false;
  };

  static_assert(sizeof(Occurrence) == 32, "an occurrence stays small");

  // A file with at least one occurrence, as FindSink::FileFound tells it: its encoding is
  // detected from `content`, and only the snippets are kept.
  void AddFile(const std::string& path, std::string_view content,
               std::span<const FoundOccurrence> occurrences);
  // A file that could not be searched, with the reason shown for it.
  void AddProblem(const std::string& path, std::string problem);
  // Moves every file of `more` behind those here.
  void Append(FoundList&& more);

  [[nodiscard]] const std::vector<File>& Files() const { return files_; }
  [[nodiscard]] const std::vector<Occurrence>& Occurrences() const { return occurrences_; }
  [[nodiscard]] std::string_view SnippetOf(const Occurrence& occurrence) const {
    return std::string_view(text_).substr(occurrence.text, occurrence.textLength);
  }
  // The files with at least one occurrence.
  [[nodiscard]] std::int64_t FilesWithOccurrences() const { return withOccurrences_; }
  // The index in Files() of the file `occurrence` (an index in Occurrences()) belongs to.
  [[nodiscard]] std::size_t FileOf(std::size_t occurrence) const;
  [[nodiscard]] bool Empty() const { return files_.empty(); }

 private:
  std::vector<File> files_;
  std::vector<Occurrence> occurrences_;
  std::string text_;  // every snippet's bytes, one after the other
  std::int64_t withOccurrences_ = 0;
};

}  // namespace tagfeger
