// JSON Lines for the run's report, with a lossless escape for paths that are not UTF-8.
#include "cli/json_lines.h"

#include <array>
#include <cstdio>

#include "util/utf8.h"

namespace tagfeger::cli {
namespace {

std::string Hex4(unsigned value) {
  std::array<char, 7> text{};
  std::snprintf(text.data(), text.size(), "\\u%04x", value);
  return text.data();
}

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) {
    out += Hex4(byte);
  } else {
    // Every other single byte, including '/' and space, is written unescaped.
    out += c;
  }
}

std::string Number(std::int64_t value) { return std::to_string(value); }

// An empty text becomes JSON null rather than "".
std::string OptionalString(std::string_view text) {
  return text.empty() ? std::string("null") : JsonString(text);
}

std::string Bool(bool value) { return value ? "true" : "false"; }

// With a list of pairs, each pair's replacements in the list's order: ,"perPair":[2,0,5].
std::string PerPair(const RunReport& report) {
  if (report.perPair.empty()) return {};
  std::string out = ",\"perPair\":[";
  for (std::size_t k = 0; k < report.perPair.size(); ++k) {
    if (k > 0) out += ',';
    out += Number(report.perPair[k]);
  }
  return out + "]";
}

}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string out = "\"";
  out.reserve(bytes.size() + 2);
  // `pos` always moves on by the decoded unit's size. A valid multi-byte sequence is copied as it
  // is, and a single-byte unit goes through AppendEscaped.
  for (std::size_t pos = 0; pos < bytes.size();) {
    const utf8::Unit unit = utf8::DecodeUnit(bytes, pos);
    if (utf8::IsInvalid(unit)) {
      out += Hex4(0xDC00U + static_cast<unsigned char>(bytes[pos]));
    } else if (unit.size == 1) {
      AppendEscaped(out, bytes[pos]);
    } else {
      out.append(bytes.substr(pos, unit.size));
    }
    pos += unit.size;
  }
  out += '"';
  return out;
}

std::string OutcomeJsonLine(const FileOutcome& outcome) {
  return "{\"type\":\"file\",\"path\":" + JsonString(outcome.path) + ",\"status\":\"" +
         std::string(StatusName(outcome.status)) +
         "\",\"replacements\":" + Number(outcome.replacements) +
         ",\"reason\":" + OptionalString(ReasonName(outcome.reason)) +
         ",\"error\":" + OptionalString(outcome.error) + "}\n";
}

std::string ReportJsonLine(const RunReport& report) {
  std::string reasons;
  // The loop starts at index 1, so the reason with index 0 is never listed. Reasons with a zero
  // count are left out, which makes an empty object possible.
  for (std::size_t index = 1; index < kOutcomeReasonCount; ++index) {
    const auto reason = static_cast<OutcomeReason>(index);
    if (report.Count(reason) == 0) continue;
    if (!reasons.empty()) reasons += ',';
    reasons += JsonString(ReasonName(reason)) + ":" + Number(report.Count(reason));
  }
  // Whole numbers, so that no locale can turn the point into a comma.
  const std::int64_t millis = report.elapsed.count();
  // The eight bytes hold "." with three digits and a NUL. For example, 412 ms gives "0.412".
  std::array<char, 8> fraction{};
  std::snprintf(fraction.data(), fraction.size(), ".%03d", static_cast<int>(millis % 1000));
  const std::string seconds = Number(millis / 1000) + fraction.data();
  return "{\"type\":\"summary\",\"changed\":" + Number(report.changed) +
         ",\"replacements\":" + Number(report.replacements) +
         ",\"unchanged\":" + Number(report.unchanged) + ",\"failed\":" + Number(report.failed) +
         ",\"skipped\":" + Number(report.skipped) + ",\"notReached\":" + Number(report.notReached) +
         ",\"reasons\":{" + reasons + "}" + PerPair(report) + ",\"seconds\":" + seconds +
         ",\"stopped\":" + Bool(report.stopped) + ",\"dryRun\":" + Bool(report.dryRun) + "}\n";
}

}  // namespace tagfeger::cli
