#!/usr/bin/env bash
# Starts the program from the given bin folder.
set -euo pipefail
bin=$1
if [ -x "$bin/tagfeger" ]; then
  exec "$bin/tagfeger"
fi
echo "The window is not built yet; starting the command-line program instead: $bin/tagfeger-cli --help"
exec "$bin/tagfeger-cli" --help
