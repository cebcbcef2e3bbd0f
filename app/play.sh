#!/usr/bin/env bash
# app/play.sh <build dir> [hotel options]
# Plays the game in the terminal: starts the development game server when it
# has been built, on the development host and port of the settings file
# (resources/Settings.json, or the one in the folder --resources names), then
# `hotel` on that server with the default data folder (or the options given:
# --server HOST:PORT plays elsewhere and --offline without a server, and
# neither starts one), and stops the server when the game ends. When the
# server cannot start on its port (another game holds it, for example), it
# says so and starts it on a free port. Builds nothing itself.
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
resources="$here/../resources"
own_server=yes
data=
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
  case "${args[i]}" in
    --server|--server=*|--offline) own_server=no ;;
    --resources) resources=${args[i + 1]:-$resources} ;;
    --resources=*) resources=${args[i]#--resources=} ;;
    --data) data=${args[i + 1]:-} ;;
    --data=*) data=${args[i]#--data=} ;;
  esac
done
settings="$resources/Settings.json"
# A number or a text of the settings file's flat JSON object.
setting() {
  sed -n "s/^[[:space:]]*\"$1\"[[:space:]]*:[[:space:]]*\"\{0,1\}\([^\",]*\)\"\{0,1\}.*/\1/p" "$settings" 2>/dev/null | head -n1
}
dev_host=$(setting developmentHost)
dev_port=$(setting developmentPort)
dev_host=${dev_host:-127.0.0.1}
dev_port=${dev_port:-7350}

server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  fi
}

# start_server PORT LOG: the server on PORT (0: a free one); sets server_port,
# or fails with the server stopped.
server_port=
start_server() {
  : >"$2"
  "$server" --port "$1" --data "$server_data" >"$2" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    if line=$(grep -m1 "listening on " "$2" 2>/dev/null); then
      server_port=${line##*:}
      return 0
    fi
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  stop_server
  return 1
}

# Whether something already takes connections on the port.
port_taken() {
  (exec 3<>"/dev/tcp/$dev_host/$1") 2>/dev/null
}

server_args=()
if [ "$own_server" = yes ] && [ -x "$server" ]; then
  if [ -z "$data" ]; then
    # The game's default data folder (see `hotel --help`).
    case "${XDG_DATA_HOME:-}" in
      /*) data="$XDG_DATA_HOME/pellucia-hotel" ;;
      *) data="${HOME:-.}/.local/share/pellucia-hotel" ;;
    esac
  fi
  # The server keeps its database, keys and log in a folder of its own there
  # (loopback only).
  server_data="$data/server"
  mkdir -p "$server_data"
  chmod 700 "$server_data"
  trap stop_server EXIT
  log="$server_data/console.log"
  started=no
  if port_taken "$dev_port"; then
    echo "play.sh: the development game server cannot start on $dev_host:$dev_port: the port is taken (another game, or another ./run play?)." >&2
    # The log of whatever holds the port stays as it is.
    log="$server_data/console.$$.log"
  elif start_server "$dev_port" "$log"; then
    started=yes
  else
    echo "play.sh: the development game server could not start on $dev_host:$dev_port:" >&2
    sed 's/^/  /' "$log" >&2
  fi
  if [ "$started" = no ]; then
    if start_server 0 "$log"; then
      echo "play.sh: it plays on the free port $server_port instead." >&2
      started=yes
    else
      echo "play.sh: it could not start on a free port either ($log); the game plays offline." >&2
      sed 's/^/  /' "$log" >&2
      server_args=(--offline)
    fi
  fi
  [ "$started" = yes ] && server_args=(--server "$dev_host:$server_port")
fi

status=0
"$hotel" "${server_args[@]}" "$@" || status=$?
exit "$status"
