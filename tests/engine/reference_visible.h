// Slow, literal models of the visible-text division and of whole-word matching, byte by byte
// as the product defines them, to cross-check the fast engine on random documents.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pattern.h"
#include "engine/replace.h"
#include "reference_replace.h"

namespace tagfeger::reference {

inline bool StartsWith(std::string_view doc, std::size_t i, std::string_view what) {
  return doc.substr(i, what.size()) == what;
}

inline bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// "script" or "style" at `at` in any case, followed by a blank, "/", ">" or the end; or "".
inline std::string RawNameAt(std::string_view doc, std::size_t at) {
  for (std::string name : {"script", "style"}) {
    if (at + name.size() > doc.size()) continue;
    std::string lower(doc.substr(at, name.size()));
    for (char& ch : lower) ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
    const std::size_t after = at + name.size();
    if (lower == name &&
        (after == doc.size() || Blank(doc[after]) || doc[after] == '/' || doc[after] == '>')) {
      return name;
    }
  }
  return "";
}

// For each byte, whether it is visible text: text as the text segments define it (protected
// operators excluded), outside server code, comments, script and style contents; inside a tag
// a quoted value after "=" hides its brackets.
inline std::vector<bool> VisibleBytes(std::string_view doc) {
  const std::vector<bool> taken = ProtectedBytes(doc);
  const std::size_t n = doc.size();
  enum class St { Text, Tag, Quote, Comment, Raw, Server } st = St::Text, resume = St::Text;
  std::vector<bool> visible(n, false);
  std::size_t start = 0, serverStart = 0;
  char quote = 0, closer = 0;
  std::string raw;
  for (std::size_t i = 0; i < n;) {
    const char c = doc[i];
    if (st != St::Server && (StartsWith(doc, i, "<?") || StartsWith(doc, i, "<%"))) {
      resume = st;
      st = St::Server;
      serverStart = i;
      closer = doc[i + 1];
      i += 2;
      continue;
    }
    switch (st) {
      case St::Server:
        if (c == closer && i >= serverStart + 2 && i + 1 < n && doc[i + 1] == '>') {
          st = resume;
          i += 2;
          continue;
        }
        break;
      case St::Text:
        if (c == '<' && !taken[i]) {
          st = StartsWith(doc, i, "<!--") ? St::Comment : St::Tag;
          start = i;
        } else {
          visible[i] = !taken[i];
        }
        break;
      case St::Tag:
        if (c == '<' && !taken[i]) {
          st = St::Text;  // a new tag or comment opens here
          continue;
        }
        if (c == '>' && !taken[i]) {
          raw = RawNameAt(doc, start + 1);
          st = raw.empty() ? St::Text : St::Raw;
        } else if (c == '"' || c == '\'') {
          std::size_t k = i - 1;
          while (k > start && Blank(doc[k])) --k;
          if (doc[k] == '=') {
            st = St::Quote;
            quote = c;
          }
        }
        break;
      case St::Quote:
        if (c == quote) st = St::Tag;
        break;
      case St::Comment:
        if (StartsWith(doc, i, "-->") && i >= start + 2) {
          st = St::Text;
          i += 3;
          continue;
        }
        break;
      case St::Raw:
        if (StartsWith(doc, i, "</") && RawNameAt(doc, i + 2) == raw) {
          st = St::Tag;
          start = i;
        }
        break;
    }
    ++i;
  }
  return visible;
}

// Replace-all within [begin, end) of doc, occurrences accepted by `words` only.
inline void ReplaceWithin(std::string_view doc, std::size_t begin, std::size_t end,
                          std::string_view ist, std::string_view soll, const FoldTable& fold,
                          const Words& words, std::string& out) {
  std::size_t pos = begin;
  while (pos < end) {
    if (pos + ist.size() <= end && MatchAt(doc, pos, ist, fold) &&
        words.Accept(doc, pos, ist.size())) {
      out += soll;
      pos += ist.size();
    } else {
      out += doc[pos++];
    }
  }
}

// The visible-text mode: replace-all in every maximal run of visible bytes.
inline std::string ReplaceVisible(std::string_view doc, std::string_view ist, std::string_view soll,
                                  const FoldTable& fold, const Words& words = {}) {
  const std::vector<bool> visible = VisibleBytes(doc);
  std::string out;
  for (std::size_t i = 0; i < doc.size();) {
    std::size_t j = i;
    while (j < doc.size() && visible[j] == visible[i]) ++j;
    if (visible[i] && !ist.empty()) {
      ReplaceWithin(doc, i, j, ist, soll, fold, words, out);
    } else {
      out.append(doc.substr(i, j - i));
    }
    i = j;
  }
  return out;
}

}  // namespace tagfeger::reference
