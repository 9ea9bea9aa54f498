// tagfeger-cli --find on a generated site against GNU grep (mode all finds exactly what
// grep -F finds) and against the replacement itself (modes text, html and visible find exactly
// what a run would replace).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cli_tree.h"
#include "run/transform_file.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

// An occurrence: its file, its 1-based line and its byte offset in the file.
using Hit = std::tuple<std::string, std::int64_t, std::size_t>;

// The standard output of a shell command.
std::string Output(const std::string& command) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 65536> buffer{};
  for (std::size_t got = 0; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    out.append(buffer.data(), got);
  }
  ::pclose(pipe);
  return out;
}

// The records of NUL-after-name output, "NAME\0REST\n", as (name, rest).
std::vector<std::pair<std::string, std::string>> Records(const std::string& out) {
  std::vector<std::pair<std::string, std::string>> records;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = std::min(out.find('\n', start), out.size());
    const std::size_t nul = out.find('\0', start);
    if (nul < end)
      records.emplace_back(out.substr(start, nul - start), out.substr(nul + 1, end - nul - 1));
    start = end + 1;
  }
  return records;
}

class FindCorpusTest : public CliTreeTest {
 protected:
  void SetUp() override {
    CliTreeTest::SetUp();
    if (!fs::exists(TAGFEGER_CORPUS_TOOL)) GTEST_SKIP() << "no " << TAGFEGER_CORPUS_TOOL;
    tree_ = At("site");
    const std::string command = std::string("python3 '") + TAGFEGER_CORPUS_TOOL + "' --out '" +
                                tree_ + "' --files 200 --seed 7 --mean-kb 6 -q";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const ChildResult listed = Run({"--list", "-0", tree_});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    for (std::size_t start = 0; start < listed.out.size();) {
      const std::size_t end = listed.out.find('\0', start);
      listed_.insert(listed.out.substr(start, end - start));
      start = end + 1;
    }
    ASSERT_GT(listed_.size(), 100u);
  }

  // The offset of each line's first byte in the file at `path`, line 1 first.
  const std::vector<std::size_t>& LineStarts(const std::string& path) {
    auto [entry, added] = lineStarts_.try_emplace(path);
    if (added) {
      const std::string bytes = ReadBytes(path);
      entry->second.push_back(0);
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') entry->second.push_back(i + 1);
      }
    }
    return entry->second;
  }

  // What --find -0 prints, as hits: each line's offset from its line and column.
  std::set<Hit> FindHits(const std::vector<std::string>& options, const std::string& search) {
    std::vector<std::string> args = {"--find", "-0", "--match-case", "--search", search};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(tree_);
    const ChildResult result = Run(args);
    EXPECT_LE(result.exitCode, 1) << result.err;
    std::set<Hit> hits;
    for (const auto& [path, rest] : Records(result.out)) {
      const std::size_t colon = rest.find(':');
      const std::int64_t line = std::stoll(rest.substr(0, colon));
      const std::size_t column = std::stoull(rest.substr(colon + 1, rest.find(':', colon + 1)));
      hits.emplace(path, line,
                   LineStarts(path).at(static_cast<std::size_t>(line - 1)) + column - 1);
    }
    return hits;
  }

  std::string tree_;
  std::set<std::string> listed_;
  std::map<std::string, std::vector<std::size_t>> lineStarts_;
};

TEST_F(FindCorpusTest, ModeAllFindsExactlyWhatGnuGrepFinds) {
  if (std::system("grep --version 2>/dev/null | grep -q GNU") != 0) GTEST_SKIP() << "no GNU grep";
  for (const std::string search : {"Firma Alpha", "Alpha", "<td>"}) {
    SCOPED_TRACE(search);
    // Bytes as bytes, every file as text: the same rules the find reads a file by.
    const std::string out = Output("LC_ALL=C grep -rnobZa -F -e '" + search + "' '" + tree_ + "'");
    std::set<Hit> expected;
    for (const auto& [path, rest] : Records(out)) {
      if (!listed_.contains(path)) continue;  // not taken in: another ending
      const std::size_t colon = rest.find(':');
      expected.emplace(path, std::stoll(rest.substr(0, colon)),
                       std::stoull(rest.substr(colon + 1, rest.find(':', colon + 1))));
    }
    ASSERT_GT(expected.size(), 50u);
    EXPECT_EQ(FindHits({"--mode", "all"}, search), expected);
  }
}

TEST_F(FindCorpusTest, EachModeFindsWhatItsReplacementReplaces) {
  for (const char* mode : {"text", "html", "visible"}) {
    for (const std::string search : {"Firma Alpha", "Alpha"}) {
      SCOPED_TRACE(std::string(mode) + ": " + search);
      RunSettings run;
      run.mode = std::string_view(mode) == "text"   ? ReplaceMode::ModeText
                 : std::string_view(mode) == "html" ? ReplaceMode::ModeHtml
                                                    : ReplaceMode::ModeVisible;
      std::set<Hit> expected;
      for (const std::string& path : listed_) {
        const std::string bytes = ReadBytes(path);
        std::string replaced;
        bool changed = false;
        std::string_view passedOver;
        std::int64_t replacements = 0;
        std::vector<ReplacedSpan> spans;
        ASSERT_TRUE(TransformFile(path, bytes, {search, "#", {}}, FileSettings::From(run), false,
                                  {}, nullptr, replaced, changed, passedOver, replacements, &spans)
                        .Ok());
        for (const ReplacedSpan& span : spans) {
          const std::vector<std::size_t>& starts = LineStarts(path);
          const auto line =
              std::upper_bound(starts.begin(), starts.end(), span.oldOffset) - starts.begin();
          expected.emplace(path, line, span.oldOffset);
        }
      }
      ASSERT_GT(expected.size(), 10u);
      EXPECT_EQ(FindHits({"--mode", mode}, search), expected);
    }
  }
}

}  // namespace
}  // namespace tagfeger::cli::testing
