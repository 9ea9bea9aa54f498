// The report of a run as JSON Lines for scripts: one object per ticked file, then a summary.
#pragma once

#include <string>
#include <string_view>

#include "run/run_report.h"

namespace tagfeger::cli {

// `bytes` as a JSON string, quotes included. Valid UTF-8 is written as it is, except '"', '\'
// and the control characters, which are escaped (\", \\, \n, \t, \u001b, ...). Every byte that
// is not part of a valid UTF-8 sequence, as in a path saved in Latin-1, is written as the lone
// surrogate \udc80 to \udcff (0xDC00 plus the byte): the escape of Python's "surrogateescape",
// so that os.fsencode(value) gives back the path's bytes exactly; no valid text yields it.
[[nodiscard]] std::string JsonString(std::string_view bytes);

// {"type":"file","path":...,"status":"changed","replacements":3,"reason":null,"error":null}
// and a newline. reason and error are strings for failed (both) and skipped (reason) files.
[[nodiscard]] std::string OutcomeJsonLine(const FileOutcome& outcome);

// {"type":"summary","changed":..,"replacements":..,"unchanged":..,"failed":..,"skipped":..,
// "notReached":..,"reasons":{"binary":1,...},"seconds":0.412,"stopped":false,"dryRun":false}
// and a newline; reasons holds only those that occurred.
[[nodiscard]] std::string ReportJsonLine(const RunReport& report);

}  // namespace tagfeger::cli
