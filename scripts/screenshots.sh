#!/usr/bin/env bash
# Makes the README's pictures: seeds a demo workspace in a temp folder, then signs in to it and
# opens the sign-in screen, the home screen, a dashboard and its timeline on a virtual X display
# (xvfb-run), saving docs/screenshots/{sign-in,home,dashboard,timeline}.png.
#   ./scripts/screenshots.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
./scripts/build.sh
workspace="$(mktemp -d)"
trap 'rm -rf "$workspace"' EXIT
password="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
email="$(./build/tools/orbel_seed_demo --workspace "$workspace" --password "$password" |
  sed -n 's/^account=//p')"
export ORBEL_SHOT_WORKSPACE="$workspace" ORBEL_SHOT_EMAIL="$email" ORBEL_SHOT_PASSWORD="$password"
export ORBEL_SHOT_OUT="$(realpath -m "$out")"
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1080x24" ./build/tests/e2e/orbel_screenshots
else
  QT_QPA_PLATFORM=offscreen ./build/tests/e2e/orbel_screenshots
fi
ls -l "$ORBEL_SHOT_OUT"/*.png
