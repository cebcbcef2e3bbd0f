#!/usr/bin/env bash
# app/play.sh <build dir> [hotel options]
# Plays the game in the terminal: starts the development game server when it
# has been built, then `hotel` with the default data folder (or the options
# given), and stops the server when the game ends. Builds nothing itself.
set -euo pipefail
build=${1:?usage: app/play.sh <build dir> [hotel options]}
shift

hotel="$build/app/hotel"
server="$build/server/hotel_server"
if [ ! -x "$hotel" ]; then
  echo "play.sh: $hotel is not built; run ./run play" >&2
  exit 1
fi

server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}

if [ -x "$server" ]; then
  # The game's default data folder (see `hotel --help`).
  case "${XDG_DATA_HOME:-}" in
    /*) data="$XDG_DATA_HOME/pellucia-hotel" ;;
    *) data="${HOME:-.}/.local/share/pellucia-hotel" ;;
  esac
  # The server keeps its database and log in a folder of its own there, on
  # the development port of resources/Settings.json (loopback only).
  mkdir -p "$data/server"
  "$server" --port 7350 --data "$data/server" >>"$data/server/console.log" 2>&1 &
  server_pid=$!
  trap stop_server EXIT
fi

status=0
"$hotel" "$@" || status=$?
exit "$status"
