#!/usr/bin/env bash
# Builds Orbel and fills a new local workspace with demo accounts, projects, tasks, assets and
# notes, to look around a lived-in Orbel:
#   ./scripts/seed-demo.sh DIR [--password PASSWORD] && ./scripts/run.sh --workspace DIR
# DIR may be relative to the folder it is run from.
# It prints the account to sign in with and the password (a new random one unless given).
set -euo pipefail
if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "usage: $0 WORKSPACE_DIR [--password PASSWORD]" >&2
  exit 2
fi
if [ -e "$1/orbel.sqlite" ]; then
  echo "$1 already holds a workspace; pick a new folder" >&2
  exit 2
fi
# A relative folder is the caller's, as for run.sh.
dir="$(realpath -m -- "$1")"; shift
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/tools/orbel_seed_demo --workspace "$dir" "$@"
