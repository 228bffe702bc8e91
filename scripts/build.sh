#!/usr/bin/env bash
# Configures and builds Orbel into build/ (after installing what is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
# The package set-up runs again only when what it installs has changed since the build folder last
# ran it (or the npm packages are gone), so a rebuild does not ask dpkg about every package.
stamp=build/.setup-done
wanted="$(cat scripts/setup.sh package-lock.json | sha256sum | cut -d' ' -f1)"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ] || [ ! -d node_modules/@fontsource ] \
   || [ ! -d node_modules/@google-cloud/firestore ]; then
  ./scripts/setup.sh
  mkdir -p build
  echo "$wanted" >"$stamp"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel ${ORBEL_BUILD_JOBS:-}
