#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the installed game from somewhere else:
# it must find its own assets (not the source tree's) and race headless.
set -euo pipefail
build=${1:?usage: installed-game.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/skidline share/skidline/assets/build.json share/applications/skidline.desktop \
         share/icons/hicolor/256x256/apps/skidline.png share/man/man6/skidline.6; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
cd "$prefix"
tracks=$(bin/skidline tracks --log-level debug 2>log.txt)
grep -qF "assets: $prefix/share/skidline/assets" log.txt || { echo "the installed game did not use its installed assets:"; cat log.txt; exit 1; }
echo "$tracks" | grep -q '^Track_Harbour ' || { echo "tracks listed: $tracks"; exit 1; }
# A race stopped by --max-seconds may exit non-zero by design; a crash (128+) may not.
rc=0
race=$(bin/skidline race --track Track_Harbour --headless --max-seconds 1 --data-dir "$prefix/data" --json) || rc=$?
if [ "$rc" -ge 128 ] || ! grep -q '"simSeconds": 1.000' <<<"$race"; then
  echo "the installed game's one-second race failed (exit $rc): $race"
  exit 1
fi
echo "installed game runs from $prefix"
