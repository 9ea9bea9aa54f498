#!/usr/bin/env bash
# Starts the program from the given bin folder.
set -euo pipefail
bin=$1
exec "$bin/tagfeger"
