#!/usr/bin/env bash
# Builds Orbel and runs every test, including those against the Firebase Authentication emulator
# (started on loopback for the run and stopped afterwards).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh

cleanup() { [ -n "${EMULATOR_PID:-}" ] && ./scripts/auth-emulator.sh stop "$EMULATOR_PID" || true; }
trap cleanup EXIT
# One port for the emulator the script starts and the address the tests are given.
export FIREBASE_AUTH_EMULATOR_PORT="${FIREBASE_AUTH_EMULATOR_PORT:-9099}"
if [ -x scripts/auth-emulator.sh ]; then
  EMULATOR_PID="$(./scripts/auth-emulator.sh start)"
  export FIREBASE_AUTH_EMULATOR_HOST="${FIREBASE_AUTH_EMULATOR_HOST:-127.0.0.1:$FIREBASE_AUTH_EMULATOR_PORT}"
fi

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 300 -j"${ORBEL_TEST_JOBS:-$(nproc)}"
