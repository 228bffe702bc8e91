#!/usr/bin/env bash
# Runs the Firebase Authentication emulator on loopback for the cloud sign-in tests.
#   auth-emulator.sh start      starts it in the background, waits until it answers and prints
#                               its process group id (and nothing else) on stdout; prints
#                               nothing when an emulator already answers on the port
#   auth-emulator.sh stop PGID  stops it again
# The port is 9099 unless FIREBASE_AUTH_EMULATOR_PORT says otherwise.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
EMU_DIR="$ROOT/tests/emulator"
PORT="${FIREBASE_AUTH_EMULATOR_PORT:-9099}"
PROJECT="demo-orbel"

log() { echo "auth-emulator: $*" >&2; }

start() {
  if curl -fsS -o /dev/null "http://127.0.0.1:$PORT/" 2>/dev/null; then
    # Someone's emulator already answers there: use it, and leave stopping it to its owner.
    log "an emulator already answers on port $PORT; using it"
    return 0
  fi
  if [ ! -x "$EMU_DIR/node_modules/.bin/firebase" ]; then
    log "installing firebase-tools"
    (cd "$EMU_DIR" && npm ci --no-audit --no-fund --silent) >&2
  fi

  local work
  work="$(mktemp -d -t orbel-auth-emulator-XXXXXX)"
  cat >"$work/firebase.json" <<EOF
{
  "emulators": {
    "auth": { "host": "127.0.0.1", "port": $PORT },
    "ui": { "enabled": false },
    "singleProjectMode": true
  }
}
EOF

  # Its own session (process group), so that stop ends the CLI and every child it started.
  (
    cd "$work"
    exec setsid "$EMU_DIR/node_modules/.bin/firebase" emulators:start --only auth \
      --project "$PROJECT" --config "$work/firebase.json" >"$work/emulator.log" 2>&1
  ) &
  local pid=$!

  local i
  for i in $(seq 1 120); do
    if curl -fsS -o /dev/null "http://127.0.0.1:$PORT/" 2>/dev/null; then
      echo "$pid"
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      log "the emulator stopped while starting; its log:"
      cat "$work/emulator.log" >&2
      return 1
    fi
    sleep 0.5
  done
  log "the emulator did not answer on port $PORT within 60 s; its log:"
  cat "$work/emulator.log" >&2
  kill -TERM -- "-$pid" 2>/dev/null || true
  return 1
}

stop() {
  local pgid="${1:?usage: auth-emulator.sh stop PGID}"
  case "$pgid" in (*[!0-9]*|'') log "not a process group id: $pgid"; return 1 ;; esac
  # The emulator runs inside its temporary folder; remove that too once it has stopped.
  local work
  work="$(readlink "/proc/$pgid/cwd" 2>/dev/null || true)"
  case "$work" in (*/orbel-auth-emulator-*) ;; (*) work="" ;; esac
  kill -TERM -- "-$pgid" 2>/dev/null || return 0
  local i
  for i in $(seq 1 20); do
    kill -0 -- "-$pgid" 2>/dev/null || break
    sleep 0.25
  done
  kill -KILL -- "-$pgid" 2>/dev/null || true
  if [ -n "$work" ]; then rm -rf -- "$work"; fi
}

case "${1:-}" in
  start) start ;;
  stop) shift; stop "$@" ;;
  *) echo "usage: auth-emulator.sh start | stop PGID" >&2; exit 2 ;;
esac
