#!/usr/bin/env bash
# Installs the package that `make package` built into a fresh Debian 12 root (debootstrap,
# chroot), runs the installed programs there as a user who may not write to /usr/bin, then
# removes the package and checks that only the user's files are left. Needs root, debootstrap
# and the network; not part of `make test`.
#   scripts/package-test-debian.sh [ROOT]   ROOT: the folder for the fresh system (default
#                                           /tmp/tagfeger-bookworm; made when missing, kept)
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-/tmp/tagfeger-bookworm}
shopt -s nullglob
debs=(build/package/tagfeger_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "run 'make package' first (found ${#debs[@]} packages)" >&2; exit 2; }
deb=${debs[0]}

show() {
  echo "# $*"
  "$@"
}
inside() { show chroot "$root" "$@"; }
as_user() { show chroot --userspec=anna:anna "$root" env HOME=/home/anna LANG=C.UTF-8 bash -c "$1"; }

if [ ! -x "$root/usr/bin/apt-get" ]; then
  show debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
fi
mount -t proc proc "$root/proc"
mount -t devpts devpts "$root/dev/pts"  # else apt cannot log what dpkg says
trap 'umount "$root/dev/pts" "$root/proc"' EXIT
cp "$deb" "$root/tmp/"
inside apt-get update -qq
inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")"
inside dpkg -L tagfeger >"$root/tmp/tagfeger.files"
inside tagfeger-cli --version
echo "# ldd /usr/bin/tagfeger: libraries not found"
if chroot "$root" ldd /usr/bin/tagfeger | grep 'not found'; then exit 1; fi
echo "(none)"

chroot "$root" id anna >/dev/null 2>&1 || inside useradd --create-home anna
as_user 'set -e; test ! -w /usr/bin && echo "/usr/bin is not writable for $(id -un)"
  mkdir -p ~/site && printf "<p>Copyright 2023</p>\n" >~/site/index.htm
  cd ~ && tagfeger-cli --search "Copyright 2023" --replace "Copyright 2024" site
  cat ~/site/index.htm
  ls -l ~/.local/state/tagfeger/Tagfeger.txt
  tail -n 3 ~/.local/state/tagfeger/Tagfeger.txt
  ls /usr/bin/Tagfeger.txt 2>&1 || true'

inside env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tagfeger
echo "# files and folders of the package still present after apt remove:"
left=0
while IFS= read -r path; do
  if [ -d "$root$path" ] && ! [ -L "$root$path" ]; then
    # A folder stays only while another package owns it too.
    chroot "$root" dpkg -S "$path" >/dev/null 2>&1 && continue
  elif ! [ -e "$root$path" ] && ! [ -L "$root$path" ]; then
    continue
  fi
  echo "$path"
  left=1
done <"$root/tmp/tagfeger.files"
[ "$left" -eq 0 ] && echo "(none)"
inside dpkg -s tagfeger 2>&1 | head -n 2 || true
as_user 'cat ~/site/index.htm; ls ~/.local/state/tagfeger'
exit "$left"
