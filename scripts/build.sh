#!/usr/bin/env bash
# Configures and builds Orbel into build/ (after installing what is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel ${ORBEL_BUILD_JOBS:-}
