#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program from an unrelated
# folder on a fresh workspace: it must come up, create its workspace and keep running.
set -euo pipefail
build_dir="$1"
work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null

for f in bin/orbel share/applications/orbel.desktop share/icons/hicolor/scalable/apps/orbel.svg \
         share/doc/Orbel/fonts/montserrat-LICENSE share/doc/Orbel/fonts/poppins-LICENSE \
         share/doc/Orbel/firestore-protocol/LICENSE; do
  [ -e "$work/prefix/$f" ] || { echo "missing from the install tree: $f"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/prefix/share/applications/orbel.desktop"
fi

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$work/prefix/bin/orbel" --workspace "$work/workspace" >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 1 50); do
  [ -f "$work/workspace/orbel.sqlite" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "the installed program exited:"; cat "$work/log"; exit 1; }
  sleep 0.1
done
[ -f "$work/workspace/orbel.sqlite" ] || { echo "no workspace was created"; cat "$work/log"; exit 1; }
sleep 2
kill -0 "$pid" 2>/dev/null || { echo "the installed program stopped:"; cat "$work/log"; exit 1; }
if grep -qE "qrc:/|is not installed|No such file|Error" "$work/log"; then
  echo "the installed program reported problems:"; cat "$work/log"; exit 1
fi
echo "installed program runs from $work/elsewhere"
