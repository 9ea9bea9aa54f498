// The filter: one document from an input descriptor, transformed, to an output descriptor.
#pragma once

#include <string>

#include "cli/cli_options.h"
#include "cli/cli_status.h"

namespace tagfeger::cli {

// The three terms as bytes, after reading any files named by the options.
struct FilterTerms {
  std::string search;
  std::string replace;
  std::string near;
};

// Fills `terms` from the options: text as given, files as raw bytes. An unreadable file or
// an empty search text is a usage error (exit code 2).
CliStatus LoadFilterTerms(const CliOptions& options, FilterTerms& terms);

// Loads the terms, reads all of `inputFd`, and streams the document transformed as the
// options say to `outputFd`: mode text or html replaces in the text or tag segments, mode all
// in the whole document under the proximity condition. Returns exit code 2 for a bad term
// and 1 when the input cannot be read or the output cannot be written in full (the output may
// then be incomplete; a failed write is never reported as success).
CliStatus RunFilter(const CliOptions& options, int inputFd, int outputFd);

}  // namespace tagfeger::cli
