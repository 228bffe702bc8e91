#!/usr/bin/env bash
# Builds Orbel and starts it on the local workspace. Extra arguments go to the program,
# e.g. --workspace DIR or --cloud-config FILE.
set -euo pipefail
# Runs from the caller's folder, so that a relative --workspace or --cloud-config names the same
# folder as it does for the seeding scripts.
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
exec "$root/build/orbel" "$@"
