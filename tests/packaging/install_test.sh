#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr, as the package does, and checks that
# every file lands where the desktop looks for it, that the desktop entry validates, that the
# man page renders without warnings, and that the installed tagfeger-cli runs.
set -euo pipefail
build=$1
version=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null

failed=0
for file in usr/bin/tagfeger usr/bin/tagfeger-cli; do
  [ -x "$dest/$file" ] || { echo "not installed as a program: /$file"; failed=1; }
done
for file in usr/share/applications/tagfeger.desktop \
            usr/share/icons/hicolor/32x32/apps/tagfeger.png \
            usr/share/man/man1/tagfeger-cli.1 \
            usr/share/doc/tagfeger/README.md \
            usr/share/doc/tagfeger/hilfe/index.html; do
  [ -s "$dest/$file" ] || { echo "missing: /$file"; failed=1; }
done
[ "$failed" -eq 0 ] || exit 1

desktop-file-validate "$dest/usr/share/applications/tagfeger.desktop"
grep -qx 'Icon=tagfeger' "$dest/usr/share/applications/tagfeger.desktop"
grep -qx 'Exec=tagfeger' "$dest/usr/share/applications/tagfeger.desktop"

warnings=$(MANWIDTH=80 man --warnings -l "$dest/usr/share/man/man1/tagfeger-cli.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man page: $warnings"; exit 1; }
MANWIDTH=80 man -l "$dest/usr/share/man/man1/tagfeger-cli.1" 2>/dev/null | grep -q 'tagfeger-cli'

said=$("$dest/usr/bin/tagfeger-cli" --version)
[ "$said" = "tagfeger-cli $version" ] || { echo "installed tagfeger-cli says: $said"; exit 1; }
echo "install_test: all files in place"
