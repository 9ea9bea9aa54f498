#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking need, only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev libgl-dev qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  libxxhash-dev libpcre2-dev
  clang-format clang-tidy
  clang libclang-rt-14-dev
  desktop-file-utils man-db appstream
  patch
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
