// What tagfeger-cli tells about itself: --help and the man page tagfeger-cli(1), both made
// from the parser's table of options (DocumentedOptions) and one text of the rest.
#pragma once

#include <string>
#include <string_view>

namespace tagfeger::cli {

// The text printed by --help, lines of at most 80 columns where the words allow, ending with a
// newline.
[[nodiscard]] std::string HelpText();

// The man page tagfeger-cli(1) in roff (man(7) macros), all of it ASCII: other characters are
// written as \[uXXXX]. The build writes it to tagfeger-cli.1 through tagfeger-cli-manpage.
[[nodiscard]] std::string ManPage();

// `text` fit for a line of roff text: a backslash as \e, a hyphen as \-, a "." or "'" at the
// start of a line behind \& (else roff would take the line for a request), and each character
// above ASCII as \[uXXXX]. `text` must be valid UTF-8.
[[nodiscard]] std::string RoffText(std::string_view text);

}  // namespace tagfeger::cli
