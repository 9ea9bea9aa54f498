// tagfeger-cli: the command-line program of Tagfeger.
#include <string>
#include <vector>

#include "cli/fd_io.h"
#include "cli/run_cli.h"

int main(int argc, char** argv) {
  tagfeger::cli::PrepareStandardStreams();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return tagfeger::cli::RunCli(args);
}
