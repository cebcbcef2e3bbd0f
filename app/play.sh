#!/usr/bin/env bash
# app/play.sh <build dir> [hotel options]
# Plays the game in the terminal: starts the development game server when it
# has been built, on the development host and port of resources/Settings.json,
# then `hotel` on that server with the default data folder (or the options
# given: --server HOST:PORT plays elsewhere and --offline without a server,
# and neither starts one), and stops the server when the game ends. Builds
# nothing itself.
set -euo pipefail
build=${1:?usage: app/play.sh <build dir> [hotel options]}
shift

hotel="$build/app/hotel"
server="$build/server/hotel_server"
if [ ! -x "$hotel" ]; then
  echo "play.sh: $hotel is not built; run ./run play" >&2
  exit 1
fi

here=$(cd "$(dirname "$0")" && pwd)
settings="$here/../resources/Settings.json"
# A number or a text of the settings file's flat JSON object.
setting() {
  sed -n "s/^[[:space:]]*\"$1\"[[:space:]]*:[[:space:]]*\"\{0,1\}\([^\",]*\)\"\{0,1\}.*/\1/p" "$settings" | head -n1
}
dev_host=$(setting developmentHost)
dev_port=$(setting developmentPort)
dev_host=${dev_host:-127.0.0.1}
dev_port=${dev_port:-7350}

own_server=yes
for arg in "$@"; do
  case "$arg" in
    --server|--server=*|--offline) own_server=no ;;
  esac
done

server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}

server_args=()
if [ "$own_server" = yes ] && [ -x "$server" ]; then
  # The game's default data folder (see `hotel --help`).
  case "${XDG_DATA_HOME:-}" in
    /*) data="$XDG_DATA_HOME/pellucia-hotel" ;;
    *) data="${HOME:-.}/.local/share/pellucia-hotel" ;;
  esac
  # The server keeps its database, keys and log in a folder of its own there,
  # on the development port of resources/Settings.json (loopback only).
  mkdir -p "$data/server"
  chmod 700 "$data/server"
  "$server" --port "$dev_port" --data "$data/server" >"$data/server/console.log" 2>&1 &
  server_pid=$!
  trap stop_server EXIT
  for _ in $(seq 50); do
    grep -q "listening on" "$data/server/console.log" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  server_args=(--server "$dev_host:$dev_port")
fi

status=0
"$hotel" "${server_args[@]}" "$@" || status=$?
exit "$status"
