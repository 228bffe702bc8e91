#!/usr/bin/env bash
# Builds Orbel and starts it on the local workspace. Extra arguments go to the program,
# e.g. --workspace DIR or --cloud-config FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/orbel "$@"
