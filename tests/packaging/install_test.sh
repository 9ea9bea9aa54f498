#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr, as the package does, and checks that
# every file lands where the desktop looks for it, that the desktop entry and the AppStream
# metainfo validate, that the man page renders without warnings, and that the installed
# tagfeger-cli runs.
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
            usr/share/man/man1/tagfeger-cli.1 \
            usr/share/bash-completion/completions/tagfeger-cli \
            usr/share/doc/tagfeger/README.md \
            usr/share/doc/tagfeger/hilfe/index.html \
            usr/share/tagfeger/translations/tagfeger_en.qm; do
  [ -s "$dest/$file" ] || { echo "missing: /$file"; failed=1; }
done
# Each icon has the size its folder claims: the PNG header's width and height.
for size in 16 22 24 32 48 64 128 256; do
  icon="$dest/usr/share/icons/hicolor/${size}x${size}/apps/tagfeger.png"
  [ -s "$icon" ] || { echo "missing: icon of $size pixels"; failed=1; continue; }
  said=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  expected="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
  [ "$said" = "$expected" ] || { echo "icon in ${size}x${size} has the size bytes: $said"; failed=1; }
done
grep -q '<svg' "$dest/usr/share/icons/hicolor/scalable/apps/tagfeger.svg" ||
  { echo "missing: the scalable icon"; failed=1; }
[ "$failed" -eq 0 ] || exit 1

desktop-file-validate "$dest/usr/share/applications/tagfeger.desktop"
grep -qx 'Icon=tagfeger' "$dest/usr/share/applications/tagfeger.desktop"
grep -qx 'Exec=tagfeger %F' "$dest/usr/share/applications/tagfeger.desktop"
grep -qx 'MimeType=text/html;application/xhtml+xml;application/x-php;inode/directory;' \
  "$dest/usr/share/applications/tagfeger.desktop"

metainfo="$dest/usr/share/metainfo/example.vobix.tagfeger.metainfo.xml"
[ -s "$metainfo" ] || { echo "missing: the AppStream metainfo"; exit 1; }
appstreamcli validate --no-net "$metainfo" >/dev/null ||
  { appstreamcli validate --no-net "$metainfo"; exit 1; }
# What the metainfo promises is what the package installs: the desktop entry it launches and
# the programs it provides.
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -s "$dest/usr/share/applications/$launchable" ] || { echo "launchable not installed: $launchable"; exit 1; }
for binary in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo"); do
  [ -x "$dest/usr/bin/$binary" ] || { echo "provided binary not installed: $binary"; exit 1; }
done

warnings=$(MANWIDTH=80 man --warnings -l "$dest/usr/share/man/man1/tagfeger-cli.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man page: $warnings"; exit 1; }
# Blanks and line breaks as one blank: man justifies and fills lines.
page=$(MANWIDTH=80 man -l "$dest/usr/share/man/man1/tagfeger-cli.1" 2>/dev/null | tr -s '[:space:]' ' ')
grep -q 'tagfeger-cli' <<<"$page" || { echo "man page renders empty"; exit 1; }
# The page is made from the same table as --help: every option listed there is on the page.
for option in $("$dest/usr/bin/tagfeger-cli" --help | grep -oE '^  -[^ ,]+(, -[^ ,]+)*' | tr -d ','); do
  grep -qF -- "$option" <<<"$page" || { echo "man page lacks $option"; exit 1; }
done
grep -qF 'Ersetzen beendet: N Dateien verändert.' <<<"$page" ||
  { echo "man page lost the German words"; exit 1; }

said=$("$dest/usr/bin/tagfeger-cli" --version)
[ "$said" = "tagfeger-cli $version" ] || { echo "installed tagfeger-cli says: $said"; exit 1; }
echo "install_test: all files in place"
