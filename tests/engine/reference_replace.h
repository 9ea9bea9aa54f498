// A slow, literal model of the replacement rules, step by step as the product defines them,
// used to cross-check the fast engine on random documents. Bytes compared through a fold table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/pattern.h"
#include "reference_words.h"

namespace tagfeger::reference {

inline bool MatchAt(std::string_view s, std::size_t pos, std::string_view what,
                    const FoldTable& fold) {
  if (pos + what.size() > s.size()) return false;
  for (std::size_t i = 0; i < what.size(); ++i) {
    if (fold[static_cast<unsigned char>(s[pos + i])] != fold[static_cast<unsigned char>(what[i])])
      return false;
  }
  return true;
}

// Marks the bytes of protected operators: scan by scan, left to right, never reusing a byte.
inline std::vector<bool> ProtectedBytes(std::string_view doc) {
  std::vector<bool> taken(doc.size(), false);
  for (std::string_view op : {" < ", " > ", " <= ", " >= "}) {
    std::size_t pos = 0;
    while (pos + op.size() <= doc.size()) {
      bool free = doc.substr(pos, op.size()) == op;
      for (std::size_t i = 0; free && i < op.size(); ++i) free = !taken[pos + i];
      if (free) {
        for (std::size_t i = 0; i < op.size(); ++i) taken[pos + i] = true;
        pos += op.size();
      } else {
        ++pos;
      }
    }
  }
  return taken;
}

// Replace-all within [begin, end) of doc, skipping occurrences that touch protected bytes.
inline void ReplaceRange(std::string_view doc, std::size_t begin, std::size_t end,
                         const std::vector<bool>& taken, std::string_view ist,
                         std::string_view soll, const FoldTable& fold, std::string& out,
                         const Words& words = {}) {
  std::size_t pos = begin;
  while (pos < end) {
    bool found = pos + ist.size() <= end && MatchAt(doc, pos, ist, fold);
    for (std::size_t i = 0; found && i < ist.size(); ++i) found = !taken[pos + i];
    found = found && words.Accept(doc, pos, ist.size());
    if (found) {
      out += soll;
      pos += ist.size();
    } else {
      out += doc[pos++];
    }
  }
}

// A segment of the division: [b, e) of the document, a tag segment or a text segment.
struct Segment {
  std::size_t b, e;
  bool tag;
};

// The division literally: openers and closers found byte by byte (protected operators and the
// "<" of a joint are neither), the first text segment included even when empty.
inline std::vector<Segment> Segments(std::string_view doc, const std::vector<bool>& taken) {
  const std::size_t n = doc.size();
  std::vector<int> role(n, 0);  // 1 opener, 2 closer
  for (std::size_t i = 0; i < n; ++i) {
    if (taken[i] || (doc[i] != '<' && doc[i] != '>')) continue;
    if (doc[i] == '>' && i + 1 < n && doc[i + 1] == '<' && !taken[i + 1]) {
      ++i;  // joint
      continue;
    }
    role[i] = doc[i] == '<' ? 1 : 2;
  }
  std::vector<Segment> segs;
  std::size_t i = 0;
  while (i < n && role[i] != 1) ++i;
  segs.push_back({0, i, false});
  while (i < n) {  // at an opener
    std::size_t j = i + 1;
    while (j < n && role[j] == 0) ++j;
    if (j < n && role[j] == 2) {
      segs.push_back({i, j + 1, true});
      std::size_t k = j + 1;
      while (k < n && role[k] != 1) ++k;
      segs.push_back({j + 1, k, false});
      i = k;
    } else {
      segs.push_back({i, j, true});
      i = j;
    }
  }
  return segs;
}

// mode 0: text segments, 1: tag segments.
inline std::string ReplaceTagsOrText(std::string_view doc, std::string_view ist,
                                     std::string_view soll, int mode, const FoldTable& fold,
                                     const Words& words = {}) {
  const std::vector<bool> taken = ProtectedBytes(doc);
  std::string out;
  for (const Segment& s : Segments(doc, taken)) {
    if (ist.empty() || s.tag != (mode == 1) || (mode != 0 && mode != 1)) {
      out.append(doc.substr(s.b, s.e - s.b));
    } else {
      ReplaceRange(doc, s.b, s.e, taken, ist, soll, fold, out, words);
    }
  }
  return out;
}

inline bool Contains(std::string_view s, std::string_view what, const FoldTable& fold) {
  if (what.empty()) return !s.empty();  // an empty term is found in any non-empty window
  for (std::size_t p = 0; p + what.size() <= s.size(); ++p) {
    if (MatchAt(s, p, what, fold)) return true;
  }
  return false;
}

// The proximity routine, literally: head and tail cut from the document as changed so far.
// Whole words are judged in the unchanged document: `shift` is how far the changed document's
// positions after the last replacement lie from the unchanged one's.
inline std::string ReplaceNear(std::string doc, std::string_view ist, std::string_view soll,
                               int radius, std::string_view near, const FoldTable& fold,
                               const Words& words = {}) {
  if (ist.empty()) return doc;
  const std::string original = doc;
  std::size_t start = 0;
  std::ptrdiff_t shift = 0;
  for (;;) {
    std::size_t pos = start;
    while (pos + ist.size() <= doc.size() && !MatchAt(doc, pos, ist, fold)) ++pos;
    if (pos + ist.size() > doc.size()) return doc;
    const std::string head = doc.substr(0, pos);
    const std::string tail = doc.substr(pos + ist.size());
    const auto originalPos = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(pos) - shift);
    if (!words.Accept(original, originalPos, ist.size())) {
      start = pos + 1;
      continue;
    }
    bool ok = radius == 0;
    if (!ok) {
      const std::size_t r = static_cast<std::size_t>(radius);
      const std::string headWindow = head.size() > r ? head.substr(head.size() - r) : head;
      const std::string tailWindow = tail.substr(0, r);
      ok = Contains(headWindow, near, fold) || Contains(tailWindow, near, fold);
    }
    if (ok) {
      doc = head + std::string(soll) + tail;
      start = pos + soll.size();
      shift += static_cast<std::ptrdiff_t>(soll.size()) - static_cast<std::ptrdiff_t>(ist.size());
    } else {
      start = pos + 1;
    }
  }
}

}  // namespace tagfeger::reference
