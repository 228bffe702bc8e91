#!/usr/bin/env bash
# Builds Orbel and fills a new local workspace with many projects, tasks and members, to see how
# Orbel copes with a large workspace:
#   ./scripts/seed-large.sh DIR --projects N --tasks N --members N [--password PASSWORD]
#   ./scripts/run.sh --workspace DIR
# Every member holds a copy of every project, with N tasks in each. It prints the account to sign
# in with and the password (a new random one unless given). The seeding program itself refuses a
# folder that already holds a workspace and counts that are not whole numbers (exit code 2).
set -euo pipefail
if [ $# -lt 1 ] || [ -z "$1" ] || [ "${1#--}" != "$1" ]; then
  echo "usage: $0 WORKSPACE_DIR --projects N --tasks N --members N [--password PASSWORD]" >&2
  exit 2
fi
dir="$(realpath -m -- "$1")"; shift
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/tools/orbel_seed_large --workspace "$dir" "$@"
