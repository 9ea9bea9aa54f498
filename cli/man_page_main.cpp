// tagfeger-cli-manpage: prints the man page tagfeger-cli(1) for the build to install.
#include <cstdio>
#include <string>

#include "cli/cli_help.h"

int main() {
  const std::string page = tagfeger::cli::ManPage();
  return std::fwrite(page.data(), 1, page.size(), stdout) == page.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
