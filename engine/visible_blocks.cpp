// The visible-text scanner's path through the bytes before a query: text, tags and quoted
// values followed 64 bytes at a time through bit masks, the rarer states event by event.
#include <algorithm>
#include <bit>
#include <string_view>

#include "engine/simd_blocks.h"
#include "engine/visible_division.h"

namespace tagfeger {

// The state that the common blocks change, kept in registers while they are followed.
struct VisibleCommonRun {
  // Resolves the operator candidates of a block, as VisibleScanner::ResolveBlock.
  VisibleScanner* scanner;
  std::uint64_t (*resolve)(VisibleScanner& scanner, std::size_t base, std::uint64_t candidates,
                           std::size_t& lastEnd);
  std::size_t size;  // of the document
  std::size_t markupStart, pieceStart;
  bool inTag, inValue;  // neither: in text
  bool inRaw;           // in a script or style: only blocks without '<' and operators pass
  char quote;
};

// Bit k stands for byte k of a block of 64.
struct VisibleBlockMasks {
  std::uint64_t lt, gt, dq, sq, eq, space;
  std::uint64_t blank;       // ' ', '\t', '\n', '\r', '\f'
  std::uint64_t ltNext;      // at least every '<' followed by '!', '?', '%', 's' or 'S'
  std::uint64_t candidates;  // at least every bracket that CandidateLength accepts
};

namespace {

using simd::Match64;
using simd::ScalarBlocks;
using simd::Sse2Blocks;

// Bytes read past a block: the masks look one byte ahead, the operator candidates two.
constexpr std::size_t kReadAhead = 2;
constexpr std::uint64_t kOne = 1;
constexpr std::uint64_t kAll = ~std::uint64_t{0};

constexpr std::uint64_t Below(unsigned k) { return k >= 64 ? kAll : (kOne << k) - 1; }
constexpr std::uint64_t Range(unsigned from, unsigned to) { return Below(to) & ~Below(from); }
unsigned Lowest(std::uint64_t bits) { return static_cast<unsigned>(std::countr_zero(bits)); }
unsigned Highest(std::uint64_t bits) { return 63 - static_cast<unsigned>(std::countl_zero(bits)); }

// Bit k set when an odd number of bits of x at or below k are set: the bytes from an opening
// mark up to its closing one, when marks pair off.
constexpr std::uint64_t PrefixXorShifts(std::uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

template <class Blocks>
void MasksOf(const std::uint8_t* block, VisibleBlockMasks& m) {
  m.lt = Match64<Blocks>(block, '<');
  m.gt = Match64<Blocks>(block, '>');
  m.dq = Match64<Blocks>(block, '"');
  m.sq = Match64<Blocks>(block, '\'');
  m.eq = Match64<Blocks>(block, '=');
  m.space = Match64<Blocks>(block, ' ');
  m.blank = m.space | Match64<Blocks>(block, '\t', '\n', '\r', '\f');
  m.ltNext = m.lt & Match64<Blocks>(block + 1, '!', '?', '%', 's', 'S');
}

#ifdef TAGFEGER_X86_SIMD
__attribute__((target("avx2"))) inline std::uint64_t Bits(__m256i low, __m256i high) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

__attribute__((target("avx2"))) inline std::uint64_t Equal(__m256i low, __m256i high, char c) {
  const __m256i v = _mm256_set1_epi8(c);
  return Bits(_mm256_cmpeq_epi8(low, v), _mm256_cmpeq_epi8(high, v));
}

// The bytes of `x` that the table holds at their low nibble: a set of bytes with distinct low
// nibbles in one look-up (bytes above 0x7F look up 0, which no such byte equals).
__attribute__((target("avx2"))) inline __m256i InTable(__m256i table, __m256i x) {
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, x), x);
}

// Bit k set when next[k] is '!', '?', '%', 's' or 'S' (or one of a few control bytes that fold
// onto them); the caller looks at each such '<' again.
__attribute__((target("avx2"))) inline std::uint64_t AfterLt(const std::uint8_t* next) {
  constexpr char kNo = static_cast<char>(0x80);
  const __m256i table = _mm256_setr_epi8(kNo, '!', kNo, 's', kNo, '%', kNo, kNo, kNo, kNo, kNo, kNo,
                                         kNo, kNo, kNo, '?', kNo, '!', kNo, 's', kNo, '%', kNo, kNo,
                                         kNo, kNo, kNo, kNo, kNo, kNo, kNo, '?');
  const __m256i fold = _mm256_set1_epi8(0x20);
  const auto* p = reinterpret_cast<const __m256i*>(next);
  const __m256i y0 = _mm256_or_si256(_mm256_loadu_si256(p), fold);
  const __m256i y1 = _mm256_or_si256(_mm256_loadu_si256(p + 1), fold);
  return Bits(InTable(table, y0), InTable(table, y1));
}

// The AVX2 masks are written out: blanks and the bytes after '<' are looked up by nibble, so
// a block costs a few instructions per mask instead of one compare per byte value.
__attribute__((target("avx2"))) void MasksAvx2(const std::uint8_t* block, VisibleBlockMasks& m) {
  constexpr char kNo = static_cast<char>(0x80);
  const __m256i blanks = _mm256_setr_epi8(' ', kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, '\t', '\n',
                                          kNo, '\f', '\r', kNo, kNo, ' ', kNo, kNo, kNo, kNo, kNo,
                                          kNo, kNo, kNo, '\t', '\n', kNo, '\f', '\r', kNo, kNo);
  const auto* p = reinterpret_cast<const __m256i*>(block);
  const __m256i x0 = _mm256_loadu_si256(p);
  const __m256i x1 = _mm256_loadu_si256(p + 1);
  m.lt = Equal(x0, x1, '<');
  m.gt = Equal(x0, x1, '>');
  m.dq = Equal(x0, x1, '"');
  m.sq = Equal(x0, x1, '\'');
  m.eq = Equal(x0, x1, '=');
  m.space = Equal(x0, x1, ' ');
  m.blank = Bits(InTable(blanks, x0), InTable(blanks, x1));
  m.ltNext = m.lt & AfterLt(block + 1);
}
#endif

// Whether one of the '<' of `lt` (bits of the block at `base`) may end a script or style or
// open server code: "</", "<?" or "<%". Read at most one byte past the block.
inline bool EndsRawOrOpensServer(const char* doc, std::size_t base, std::uint64_t lt) {
  for (std::uint64_t bits = lt; bits != 0; bits &= bits - 1) {
    const char next = doc[base + Lowest(bits) + 1];
    if (next == '/' || next == '?' || next == '%') return true;
  }
  return false;
}

// Whether "script" or "style" (any letter case) stands at `at`, followed by a blank, '/', '>'
// or the end of the document of `size` bytes.
inline bool RawNameStandsAt(const char* doc, std::size_t size, std::size_t at) {
  for (const std::string_view name : {std::string_view("script"), std::string_view("style")}) {
    if (at + name.size() > size) continue;
    std::size_t k = 0;
    while (k < name.size() && (doc[at + k] | 0x20) == name[k]) ++k;
    if (k < name.size()) continue;
    const std::size_t after = at + name.size();
    if (after == size || IsBlank(doc[after]) || doc[after] == '/' || doc[after] == '>') return true;
  }
  return false;
}

// Whether one of the '<' of ltNext (bits of the block at `base`) opens a comment, server code,
// a script or a style rather than a tag.
inline bool OpensMoreThanATag(const char* doc, std::size_t size, std::size_t base,
                              std::uint64_t ltNext) {
  for (std::uint64_t bits = ltNext; bits != 0; bits &= bits - 1) {
    const std::size_t i = base + Lowest(bits);
    const char next = doc[i + 1];
    if (next == '?' || next == '%') return true;
    if (next == '!' && i + 3 < size && doc[i + 2] == '-' && doc[i + 3] == '-') return true;
    if ((next | 0x20) == 's' && RawNameStandsAt(doc, size, i + 1)) return true;
  }
  return false;
}

// The masks the common blocks need: MasksOf without the blanks.
struct CommonMasks {
  std::uint64_t lt, gt, dq, sq, eq, space, ltNext;
};

template <class Blocks>
struct PlainCommon {
  [[gnu::always_inline]] static void Masks(const std::uint8_t* block, CommonMasks& m) {
    m.lt = Match64<Blocks>(block, '<');
    m.gt = Match64<Blocks>(block, '>');
    m.dq = Match64<Blocks>(block, '"');
    m.sq = Match64<Blocks>(block, '\'');
    m.eq = Match64<Blocks>(block, '=');
    m.space = Match64<Blocks>(block, ' ');
    m.ltNext = m.lt & Match64<Blocks>(block + 1, '!', '?', '%', 's', 'S');
  }
};

// Follows common blocks from `base` while they end at or before `stop` with kReadAhead bytes
// after them in the document, the state in registers. A common block is in text or a tag (no
// script or style start tag), has no '<' that opens anything but a tag, quotes of one kind only,
// brackets that take turns ('<' in text, '>' in a tag) once protected operators are left out,
// and every quote in a tag opening a value right after '='. Its values then run from each quote
// to the next (a prefix XOR) and its tags from each '<' to the next '>' outside them (another),
// without a loop over its bytes. A block in a script or style passes when no '<' in it may end
// it. Returns the base of the first block it did not follow.
template <class Policy>
[[gnu::always_inline]] inline std::size_t FollowCommonRun(const char* doc, std::size_t base,
                                                          std::size_t stop, VisibleCommonRun& run) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(doc);
  constexpr std::uint64_t kTop = kOne << 63;
  std::uint64_t spaceBefore = base > 0 && doc[base - 1] == ' ' ? 1 : 0;
  std::uint64_t eqBefore = base > 0 && doc[base - 1] == '=' ? 1 : 0;
  std::size_t markupStart = run.markupStart;
  std::size_t pieceStart = run.pieceStart;
  bool inTag = run.inTag;
  bool inValue = run.inValue;
  const bool inRaw = run.inRaw;
  char quote = run.quote;
  CommonMasks m;
  std::size_t protectedEnd = 0;
  for (; base + 64 <= stop; base += 64) {
    Policy::Masks(bytes + base, m);
    // Possible operators (a bracket at bit 63 counts when a ' ' stands before it).
    const std::uint64_t candidates =
        (m.lt | m.gt) & ((m.space << 1) | spaceBefore) & ((m.space >> 1) | (m.eq >> 1) | kTop);
    if (inRaw) {
      if (EndsRawOrOpensServer(doc, base, m.lt)) break;
      if (candidates != 0) run.resolve(*run.scanner, base, candidates, protectedEnd);
      spaceBefore = m.space >> 63;
      eqBefore = m.eq >> 63;
      continue;
    }
    const bool doubleQuotes = inValue ? quote == '"' : m.dq != 0;
    const std::uint64_t pick = doubleQuotes ? kAll : 0;
    const std::uint64_t quotes = (m.dq & pick) | (m.sq & ~pick);
    const std::uint64_t others = (m.sq & pick) | (m.dq & ~pick);
    if (others != 0) break;
    if (m.ltNext != 0 && OpensMoreThanATag(doc, run.size, base, m.ltNext)) break;
    // Operators are resolved in order (and kept for the other paths, should this block turn
    // out not to be common); a protected one is no bracket.
    std::uint64_t lt = m.lt;
    std::uint64_t all = m.lt | m.gt;
    protectedEnd = 0;
    if (candidates != 0) {
      const std::uint64_t operators = run.resolve(*run.scanner, base, candidates, protectedEnd);
      lt &= ~operators;
      all &= ~operators;
    }
    const std::uint64_t values = Policy::PrefixXor(quotes) ^ (inValue ? kAll : 0);
    const std::uint64_t brackets = all & ~values;
    const std::uint64_t tags = Policy::PrefixXor(brackets) ^ (inTag || inValue ? kAll : 0);
    const std::uint64_t opening = quotes & values;
    const std::uint64_t afterEquals = (m.eq << 1) | eqBefore;
    if ((((lt & brackets) ^ (brackets & tags)) | (opening & ~(tags & afterEquals))) != 0) break;
    const std::uint64_t openers = lt & brackets;
    const auto lastOpener = static_cast<unsigned>(std::countl_zero(openers));
    const auto lastBracket = static_cast<unsigned>(std::countl_zero(brackets));
    inValue = (values >> 63) != 0;
    inTag = !inValue && (tags >> 63) != 0;
    markupStart = openers != 0 ? base + 63 - lastOpener : markupStart;
    // In text at the end: the last bracket, if any, is the '>' that ended the last tag.
    pieceStart = !inValue && !inTag && brackets != 0 ? base + 64 - lastBracket : pieceStart;
    if (!inValue && !inTag) pieceStart = std::max(pieceStart, protectedEnd);
    quote = inValue ? (doubleQuotes ? '"' : '\'') : quote;
    spaceBefore = m.space >> 63;
    eqBefore = m.eq >> 63;
  }
  run.markupStart = markupStart;
  run.pieceStart = pieceStart;
  run.inTag = inTag;
  run.inValue = inValue;
  run.quote = quote;
  return base;
}

template <class Blocks>
struct ShiftCommon : PlainCommon<Blocks> {
  static std::uint64_t PrefixXor(std::uint64_t x) { return PrefixXorShifts(x); }
};

template <class Blocks>
std::size_t FollowCommonWith(const char* doc, std::size_t base, std::size_t stop,
                             VisibleCommonRun& run) {
  return FollowCommonRun<ShiftCommon<Blocks>>(doc, base, stop, run);
}

#ifdef TAGFEGER_X86_SIMD
struct Avx2Common {
  __attribute__((target("avx2"))) static void Masks(const std::uint8_t* block, CommonMasks& m) {
    const auto* p = reinterpret_cast<const __m256i*>(block);
    const __m256i x0 = _mm256_loadu_si256(p);
    const __m256i x1 = _mm256_loadu_si256(p + 1);
    m.lt = Equal(x0, x1, '<');
    m.gt = Equal(x0, x1, '>');
    m.dq = Equal(x0, x1, '"');
    m.sq = Equal(x0, x1, '\'');
    m.eq = Equal(x0, x1, '=');
    m.space = Equal(x0, x1, ' ');
    m.ltNext = m.lt & AfterLt(block + 1);
  }
  // A carry-less multiplication by all ones.
  __attribute__((target("pclmul"))) static std::uint64_t PrefixXor(std::uint64_t x) {
    const __m128i product = _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(x)),
                                                 _mm_set1_epi8(static_cast<char>(0xFF)), 0);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
  }
};

__attribute__((target("avx2,pclmul"), flatten)) std::size_t FollowCommonAvx2(
    const char* doc, std::size_t base, std::size_t stop, VisibleCommonRun& run) {
  return FollowCommonRun<Avx2Common>(doc, base, stop, run);
}
#endif

}  // namespace

VisibleScanner::MaskFn VisibleScanner::MasksFor(SimdLevel level) {
#ifdef TAGFEGER_X86_SIMD
  return simd::ForLevel<MaskFn>(level, MasksOf<ScalarBlocks>, MasksOf<Sse2Blocks>, MasksAvx2);
#else
  return simd::ForLevel<MaskFn>(level, MasksOf<ScalarBlocks>, MasksOf<Sse2Blocks>,
                                MasksOf<ScalarBlocks>);
#endif
}

VisibleScanner::CommonFn VisibleScanner::CommonFor(SimdLevel level) {
#ifdef TAGFEGER_X86_SIMD
  // Every CPU with AVX2 known has the carry-less multiplication too; this asks all the same.
  static const bool kClmul = __builtin_cpu_supports("pclmul");
  return simd::ForLevel<CommonFn>(level, FollowCommonWith<ScalarBlocks>,
                                  FollowCommonWith<Sse2Blocks>,
                                  kClmul ? FollowCommonAvx2 : FollowCommonWith<Sse2Blocks>);
#else
  return simd::ForLevel<CommonFn>(level, FollowCommonWith<ScalarBlocks>,
                                  FollowCommonWith<Sse2Blocks>, FollowCommonWith<ScalarBlocks>);
#endif
}

// Follows the blocks that end at or before the query's position: no stretch that ends there
// can hold an occurrence at or after it, so only the state at their end is kept.
void VisibleScanner::FollowBlocks() {
  const std::size_t n = doc_.size();
  if (scanned_ >= queryPos_ || scanned_ + 64 + kReadAhead > n) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(doc_.data());
  // Whole blocks, each with kReadAhead bytes after it in the document.
  const std::size_t stop = std::min(queryPos_, n - kReadAhead);
  while (scanned_ < queryPos_ && scanned_ + 64 + kReadAhead <= n) {
    if ((Solvable() || state_ == State::Raw) && scanned_ + 64 <= stop) {
      VisibleCommonRun run{this,
                           ResolveBlockOf,
                           n,
                           markupStart_,
                           pieceStart_,
                           state_ == State::Tag,
                           state_ == State::Quote,
                           state_ == State::Raw,
                           quote_};
      const std::size_t reached = common_(doc_.data(), scanned_, stop, run);
      if (reached != scanned_) {
        if (run.markupStart != markupStart_) rawTag_ = false;
        markupStart_ = run.markupStart;
        pieceStart_ = run.pieceStart;
        if (!run.inRaw) {
          state_ = run.inValue ? State::Quote : run.inTag ? State::Tag : State::Text;
        }
        quote_ = run.quote;
        scanned_ = reached;
        continue;
      }
    }
    // The block that is not common: solved up to each event that needs Handle().
    const std::size_t base = scanned_;
    const auto end = static_cast<unsigned>(std::min<std::size_t>(64, queryPos_ - base));
    VisibleBlockMasks masks{};
    masks_(bytes + base, masks);
    // A bracket with ' ' before it and ' ' or '=' after it; CandidateLength has the last word.
    const std::uint64_t spaceBefore = base > 0 && doc_[base - 1] == ' ' ? kOne : 0;
    const char after = doc_[base + 64];
    const std::uint64_t nextFits = after == ' ' || after == '=' ? kOne << 63 : 0;
    masks.candidates = (masks.lt | masks.gt) & ((masks.space << 1) | spaceBefore) &
                       ((masks.space >> 1) | (masks.eq >> 1) | nextFits);
    FollowBlock(base, end, masks);
    scanned_ = base + end;
  }
  maskLoaded_ = false;
}

// The '<' of ltNext (bits of the block at `base`) that open a comment, server code, a script
// or a style.
std::uint64_t VisibleScanner::SpecialOpeners(std::size_t base, std::uint64_t ltNext) const {
  std::uint64_t special = 0;
  for (std::uint64_t bits = ltNext; bits != 0; bits &= bits - 1) {
    const unsigned k = Lowest(bits);
    const char next = doc_[base + k + 1];
    if (next == '!' || next == '?' || next == '%' || !RawNameAt(base + k).empty()) {
      special |= kOne << k;
    }
  }
  return special;
}

// Resolves the operator candidates of the block at `base` in order and keeps the answers for
// IsProtected(); returns the protected ones and sets lastEnd to the end of the last of them.
std::uint64_t VisibleScanner::ResolveBlock(std::size_t base, std::uint64_t candidates,
                                           std::size_t& lastEnd) {
  std::uint64_t protectedBits = 0;
  for (std::uint64_t bits = candidates; bits != 0; bits &= bits - 1) {
    const std::size_t i = base + Lowest(bits);
    const std::size_t length = operators_.CandidateLength(i);
    if (length != 0 && IsProtected(i, length)) {
      protectedBits |= kOne << (i - base);
      lastEnd = i - 1 + length;
    }
  }
  resolvedBase_ = base;
  resolvedEnd_ = base + 64;
  resolvedBits_ = protectedBits;
  return protectedBits;
}

// Whether the operator candidate at i (of CandidateLength `length`) is protected. The resolver
// must see each candidate once, in order; ResolveBlock() may have done so already.
bool VisibleScanner::IsProtected(std::size_t i, std::size_t length) {
  if (i < resolvedEnd_) return (resolvedBits_ >> (i - resolvedBase_) & 1) != 0;
  return operators_.ResolveProtected(i, length);
}

// Bits [0, end) of the block at `base`. Text, tags and quoted values are solved from the masks;
// a '<' that opens a comment, server code, a script or a style, and every event of the other
// states, go through Handle() as the event-by-event path does.
void VisibleScanner::FollowBlock(std::size_t base, unsigned end, const VisibleBlockMasks& masks) {
  const std::uint64_t special = SpecialOpeners(base, masks.ltNext & Below(end));
  unsigned k = 0;
  while (k < end) {
    if (!Solvable()) {
      k = HandleEvents(base, masks, k, end, true);
      continue;
    }
    const std::uint64_t ahead = special & ~Below(k);
    const unsigned cut = ahead != 0 ? Lowest(ahead) : end;
    if (!Solve(base, masks, k, cut)) {
      HandleEvents(base, masks, k, end, false);
      return;
    }
    if (cut == end) return;
    Handle(base + cut);
    k = cut + 1;
  }
}

// Text, and a tag or quoted value that is no script or style start tag.
bool VisibleScanner::Solvable() const {
  return state_ == State::Text || ((state_ == State::Tag || state_ == State::Quote) && !rawTag_);
}

// Handles the events of bits [from, end) one by one; with `untilSolvable`, stops after the one
// that makes the state solvable and returns the bit after it. Only the events that can matter
// in each state are visited: in a script or style '<' and operators, in server code '>' and
// operators.
unsigned VisibleScanner::HandleEvents(std::size_t base, const VisibleBlockMasks& masks,
                                      unsigned from, unsigned end, bool untilSolvable) {
  const std::uint64_t all = masks.lt | masks.gt | masks.dq | masks.sq;
  for (unsigned k = from; k < end;) {
    std::uint64_t events = all;
    if (state_ == State::Raw) events = masks.lt | masks.candidates;
    if (state_ == State::Server) events = masks.gt | masks.candidates;
    events &= Range(k, end);
    if (events == 0) break;
    k = Lowest(events);
    Handle(base + k);
    ++k;
    if (untilSolvable && Solvable()) return k;
  }
  return end;
}

// 1 when the last byte before `base` that is no blank is '=', 0 when it is another byte, -1
// when that lies too far back to look for.
int VisibleScanner::EqualsBefore(std::size_t base) const {
  for (std::size_t k = base, steps = 0; k > 0 && steps < 64; --k, ++steps) {
    if (!IsBlank(doc_[k - 1])) return doc_[k - 1] == '=' ? 1 : 0;
  }
  return base == 0 ? 0 : -1;
}

// Follows text, tags and quoted values through bits [from, cut) of the block, none of them a
// '<' that opens anything but a tag. Returns false, changing nothing, when it cannot tell
// whether a quote opens a value; the caller then handles the events one by one.
bool VisibleScanner::Solve(std::size_t base, const VisibleBlockMasks& masks, unsigned from,
                           unsigned cut) {
  if (from >= cut) return true;
  const std::uint64_t range = Range(from, cut);
  const std::uint64_t quotes = (masks.dq | masks.sq) & range;
  // A quote opens a value where the last byte before it that is no blank is '=' (in a tag):
  // the bytes after each '=' and its blanks, found by letting a carry run through the blanks.
  std::uint64_t valueStarts = 0;
  if (quotes != 0) {
    std::uint64_t seeds = masks.eq << 1;
    // Only a quote after the block's leading blanks needs the bytes before the block.
    const unsigned firstNonBlank = static_cast<unsigned>(std::countr_zero(~masks.blank));
    if (firstNonBlank < 64 && (quotes >> firstNonBlank & 1) != 0) {
      const int before = EqualsBefore(base);
      if (before < 0) return false;
      seeds |= static_cast<std::uint64_t>(before);
    }
    valueStarts = quotes & (seeds | ((masks.blank + (seeds & masks.blank)) ^ masks.blank));
  }
  // Operator candidates are resolved in order, as Handle() does; a protected one is no bracket.
  std::uint64_t lt = masks.lt & range;
  std::uint64_t gt = masks.gt & range;
  std::size_t protectedEnd = 0;
  for (std::uint64_t bits = masks.candidates & range; bits != 0; bits &= bits - 1) {
    const std::size_t i = base + Lowest(bits);
    const std::size_t length = operators_.CandidateLength(i);
    if (length != 0 && IsProtected(i, length)) {
      lt &= ~(kOne << (i - base));
      gt &= ~(kOne << (i - base));
      protectedEnd = i - 1 + length;
    }
  }
  const std::uint64_t brackets = lt | gt;
  // The state after the brackets of [k, to), from `before`: the last one decides.
  auto afterBrackets = [&](State before, unsigned k, unsigned to) {
    const std::uint64_t inRange = brackets & Range(k, to);
    if (inRange == 0) return before;
    return (lt >> Highest(inRange) & 1) != 0 ? State::Tag : State::Text;
  };
  State state = state_;
  char quote = quote_;
  // The first `quote` at or after bit k, or 64.
  auto closing = [&](unsigned k) {
    for (std::uint64_t bits = quotes & ~Below(k); bits != 0; bits &= bits - 1) {
      if (doc_[base + Lowest(bits)] == quote) return Lowest(bits);
    }
    return 64U;
  };
  std::uint64_t quoted = 0;  // the bytes of values, quotes included
  unsigned k = from;         // the brackets before bit k are taken into `state`
  if (state == State::Quote) {
    const unsigned close = closing(k);
    if (close >= cut) return true;  // the value goes on
    quoted = Range(k, close + 1);
    k = close + 1;
    state = State::Tag;
  }
  const State entry = state;
  for (std::uint64_t starts = valueStarts & ~Below(k); starts != 0;) {
    const unsigned open = Lowest(starts);
    state = afterBrackets(state, k, open);
    if (state == State::Text) {  // a quote in text
      k = open + 1;
      starts &= starts - 1;
      continue;
    }
    quote = doc_[base + open];
    const unsigned close = closing(open + 1);
    if (close >= cut) {
      quoted |= Range(open, cut);
      state = State::Quote;
      k = cut;
      break;
    }
    quoted |= Range(open, close + 1);
    k = close + 1;
    starts &= ~Below(k);
  }
  if (state != State::Quote) state = afterBrackets(state, k, cut);

  const std::uint64_t openers = lt & ~quoted;
  if (openers != 0) {
    markupStart_ = base + Highest(openers);
    rawTag_ = false;
  }
  if (state == State::Text) {
    // The tag that ended last: the first '>' after the last '<', or after the block's start
    // when a tag was open there.
    std::uint64_t closers = 0;
    if (openers != 0) {
      closers = gt & ~quoted & ~Below(Highest(openers) + 1);
    } else if (entry == State::Tag) {
      closers = gt & ~quoted;
    }
    if (closers != 0) pieceStart_ = base + Lowest(closers) + 1;
    pieceStart_ = std::max(pieceStart_, protectedEnd);
  }
  state_ = state;
  quote_ = quote;
  return true;
}

}  // namespace tagfeger
