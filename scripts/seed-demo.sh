#!/usr/bin/env bash
# Builds Orbel and fills a new local workspace with demo accounts, projects, tasks, assets and
# notes, to look around a lived-in Orbel:
#   ./scripts/seed-demo.sh DIR [--password PASSWORD] && ./scripts/run.sh --workspace DIR
# It prints the account to sign in with and the password (a new random one unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "usage: $0 WORKSPACE_DIR [--password PASSWORD]" >&2
  exit 2
fi
if [ -e "$1/orbel.sqlite" ]; then
  echo "$1 already holds a workspace; pick a new folder" >&2
  exit 2
fi
./scripts/build.sh
dir="$1"; shift
exec ./build/tools/orbel_seed_demo --workspace "$dir" "$@"
