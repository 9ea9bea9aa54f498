// The masks of the visible-text scanner's blocks, once per vector level, and the loop that
// follows common blocks through them in registers.
#include <string_view>

#include "engine/simd_blocks.h"
#include "engine/visible_blocks.h"

namespace tagfeger {
namespace {

using namespace blocks;
using simd::Match64;
using simd::ScalarBlocks;
using simd::Sse2Blocks;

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

// The masks both block followers use.
template <class Blocks, class Masks>
[[gnu::always_inline]] inline void CommonMasksOf(const std::uint8_t* block, Masks& m) {
  m.lt = Match64<Blocks>(block, '<');
  m.gt = Match64<Blocks>(block, '>');
  m.dq = Match64<Blocks>(block, '"');
  m.sq = Match64<Blocks>(block, '\'');
  m.eq = Match64<Blocks>(block, '=');
  m.space = Match64<Blocks>(block, ' ');
  m.ltNext = m.lt & Match64<Blocks>(block + 1, '!', '?', '%', 's', 'S');
}

template <class Blocks>
void MasksOf(const std::uint8_t* block, VisibleBlockMasks& m) {
  CommonMasksOf<Blocks>(block, m);
  m.blank = m.space | Match64<Blocks>(block, '\t', '\n', '\r', '\f');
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

// The masks both block followers use, from the block's two halves.
template <class Masks>
__attribute__((target("avx2"))) inline void CommonMasksAvx2(const std::uint8_t* block, __m256i x0,
                                                            __m256i x1, Masks& m) {
  m.lt = Equal(x0, x1, '<');
  m.gt = Equal(x0, x1, '>');
  m.dq = Equal(x0, x1, '"');
  m.sq = Equal(x0, x1, '\'');
  m.eq = Equal(x0, x1, '=');
  m.space = Equal(x0, x1, ' ');
  m.ltNext = m.lt & AfterLt(block + 1);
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
  CommonMasksAvx2(block, x0, x1, m);
  m.blank = Bits(InTable(blanks, x0), InTable(blanks, x1));
}
#endif

// Whether one of the '<' of `lt` (bits of the block at `base`) ends the script or style
// (`script`: which of them) or opens server code: "</script", "</style", "<?" or "<%".
inline bool EndsRawOrOpensServer(const char* doc, std::size_t size, std::size_t base,
                                 std::uint64_t lt, bool script) {
  const std::string_view name = script ? kScriptName : kStyleName;
  for (std::uint64_t bits = lt; bits != 0; bits &= bits - 1) {
    const std::size_t i = base + Lowest(bits);
    const char next = doc[i + 1];
    if (next == '?' || next == '%') return true;
    if (next == '/' && NameStandsAt({doc, size}, i + 2, name)) return true;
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
    if (!RawNameStandingAt({doc, size}, i + 1).empty()) return true;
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
    CommonMasksOf<Blocks>(block, m);
  }
};

// The protected operators of a block: " < ", " > ", " <= " and " >= " (bits of their
// brackets) when each of them stands alone, which the resolver then protects without more ado.
// Returns false when one shares a blank with another or may do so with one in a neighbouring
// block: such a run is left to the resolver, which must see its members in order.
[[gnu::always_inline]] inline bool LoneOperators(const char* doc, std::size_t base,
                                                 std::uint64_t opened, std::uint64_t space,
                                                 std::uint64_t eq, std::uint64_t& ops3,
                                                 std::uint64_t& ops4) {
  constexpr std::uint64_t kTop = kOne << 63;
  const char after1 = doc[base + 64];
  const char after2 = doc[base + 65];
  const std::uint64_t spaceAfter = (space >> 1) | (after1 == ' ' ? kTop : 0);
  const std::uint64_t spaceAfter2 =
      (space >> 2) | (after1 == ' ' ? kTop >> 1 : 0) | (after2 == ' ' ? kTop : 0);
  const std::uint64_t eqAfter = (eq >> 1) | (after1 == '=' ? kTop : 0);
  ops3 = opened & spaceAfter;
  ops4 = opened & eqAfter & spaceAfter2;
  const std::uint64_t ops = ops3 | ops4;
  const std::uint64_t edges = Below(3) | ~Below(61);
  return ((ops & edges) | (ops3 & (ops >> 2)) | (ops4 & (ops >> 3))) == 0;
}

// Follows common blocks from `base` up to `stop`, the last of them perhaps part of a block,
// while they have kReadAhead bytes after them in the document, the state in registers. A common
// block is in text or a tag (no script or style start tag), has no '<' that opens anything but a
// tag, quotes of one kind only, brackets that take turns ('<' in text, '>' in a tag) once protected
// operators are left out, and every quote in a tag opening a value right after '='. Its values then
// run from each quote to the next (a prefix XOR) and its tags from each '<' to the next '>' outside
// them (another), without a loop over its bytes. A block inside a value that does not close in it
// passes whatever quotes of the other kind it holds; a block in a script or style passes when no
// '<' in it ends it. Operators that share blanks stop the run. Returns the base of the first block
// it did not follow.
template <class Policy>
[[gnu::always_inline]] inline std::size_t FollowCommonRun(const char* doc, std::size_t base,
                                                          std::size_t stop, VisibleCommonRun& run) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(doc);
  std::uint64_t spaceBefore = base > 0 && doc[base - 1] == ' ' ? 1 : 0;
  std::uint64_t eqBefore = base > 0 && doc[base - 1] == '=' ? 1 : 0;
  // The last block may end at `stop` part-way; it still needs the bytes after it loaded.
  const std::size_t lastBase = run.size - 64 - kReadAhead;
  CommonMasks m;
  // Leaves in m only the events before `stop`. Operators are found before: whether one stands
  // alone depends on the bytes after it.
  auto cut = [&] {
    if (stop - base >= 64) return kAll;
    const std::uint64_t live = Below(static_cast<unsigned>(stop - base));
    m.lt &= live;
    m.gt &= live;
    m.dq &= live;
    m.sq &= live;
    m.ltNext &= live;
    return live;
  };
  if (run.inRaw) {
    for (; base < stop && base <= lastBase; base += 64) {
      Policy::Masks(bytes + base, m);
      const std::uint64_t opened = (m.lt | m.gt) & ((m.space << 1) | spaceBefore) &
                                   ((m.space >> 1) | (m.eq >> 1) | (kOne << 63));
      std::uint64_t ops3 = 0, ops4 = 0;
      if (opened != 0 && !LoneOperators(doc, base, opened, m.space, m.eq, ops3, ops4)) break;
      cut();
      if (m.lt != 0 && EndsRawOrOpensServer(doc, run.size, base, m.lt, run.script)) break;
      spaceBefore = m.space >> 63;
    }
    return std::min(base, stop);
  }
  // The state as masks: all ones in a value, in a tag, and when the value's quote is '"'.
  std::uint64_t value = run.inValue ? kAll : 0;
  std::uint64_t tag = run.inTag ? kAll : 0;
  std::uint64_t doubleQuoted = run.quote == '"' ? kAll : 0;
  // The last block with a tag opener, and the last with a bracket: where the tag began and
  // where the text began are worked out from them once the run stops.
  std::size_t openersBase = 0, bracketsBase = 0;
  std::uint64_t lastOpeners = 0, lastBrackets = 0;
  std::size_t operatorEnd = 0;  // one past the last protected operator
  for (; base < stop && base <= lastBase; base += 64) {
    Policy::Masks(bytes + base, m);
    const std::uint64_t before = spaceBefore;
    const std::uint64_t eqAhead = eqBefore;
    spaceBefore = m.space >> 63;
    eqBefore = m.eq >> 63;
    // Brackets with ' ' before them and ' ' or '=' after (or past the block): possible
    // operators. A protected one is no bracket.
    const std::uint64_t opened =
        (m.lt | m.gt) & ((m.space << 1) | before) & ((m.space >> 1) | (m.eq >> 1) | (kOne << 63));
    std::uint64_t ops = 0;
    if (opened != 0) {
      std::uint64_t ops3 = 0, ops4 = 0;
      if (!LoneOperators(doc, base, opened, m.space, m.eq, ops3, ops4)) break;
      const std::uint64_t live = cut();
      ops3 &= live;
      ops4 &= live;
      ops = ops3 | ops4;
      if (ops != 0) {
        const unsigned last = Highest(ops);
        operatorEnd = base + last + ((ops4 >> last & 1) != 0 ? 3 : 2);
      }
    } else {
      cut();
    }
    if (m.ltNext != 0 && OpensMoreThanATag(doc, run.size, base, m.ltNext)) break;
    // The quotes that count: those of the value's kind in a value, else the block's one kind.
    const std::uint64_t pick = (value & doubleQuoted) | (~value & (m.dq != 0 ? kAll : 0));
    const std::uint64_t quotes = (m.dq & pick) | (m.sq & ~pick);
    const std::uint64_t others = (m.sq & pick) | (m.dq & ~pick);
    if (others != 0) {
      if (value != 0 && quotes == 0) continue;  // the value goes on through the block
      break;
    }
    const std::uint64_t lt = m.lt & ~ops;
    const std::uint64_t all = (m.lt | m.gt) & ~ops;
    // Both prefix XORs are taken at once, as if no bracket stood in a value; one that does
    // takes a third.
    const std::uint64_t values = Policy::PrefixXor(quotes) ^ value;
    std::uint64_t brackets = all;
    std::uint64_t tags = Policy::PrefixXor(all);
    if ((all & values) != 0) {
      brackets = all & ~values;
      tags = Policy::PrefixXor(brackets);
    }
    tags ^= tag | value;
    const std::uint64_t opening = quotes & values;
    const std::uint64_t afterEquals = (m.eq << 1) | eqAhead;
    if ((((lt & brackets) ^ (brackets & tags)) | (opening & ~(tags & afterEquals))) != 0) break;
    const std::uint64_t openers = lt & brackets;
    openersBase = openers != 0 ? base : openersBase;
    lastOpeners = openers != 0 ? openers : lastOpeners;
    bracketsBase = brackets != 0 ? base : bracketsBase;
    lastBrackets = brackets != 0 ? brackets : lastBrackets;
    value = static_cast<std::uint64_t>(static_cast<std::int64_t>(values) >> 63);
    tag = ~value & static_cast<std::uint64_t>(static_cast<std::int64_t>(tags) >> 63);
    doubleQuoted = (value & pick) | (~value & doubleQuoted);
  }
  if (lastOpeners != 0) run.markupStart = openersBase + Highest(lastOpeners);
  if (value == 0 && tag == 0) {
    // In text: brackets take turns, so the last one is the '>' that ended the last tag; the
    // stretch starts after it or after the last operator, whichever is later.
    if (lastBrackets != 0) run.pieceStart = bracketsBase + Highest(lastBrackets) + 1;
    run.pieceStart = std::max(run.pieceStart, operatorEnd);
  }
  run.inTag = tag != 0;
  run.inValue = value != 0;
  if (value != 0) run.quote = doubleQuoted != 0 ? '"' : '\'';
  return std::min(base, stop);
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
    CommonMasksAvx2(block, x0, x1, m);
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

}  // namespace tagfeger
