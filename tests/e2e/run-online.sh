#!/usr/bin/env bash
# tests/e2e/run-online.sh HOTEL SERVER DATA RESOURCES STEP...
# Plays scripts against the development game server, started here on a free
# loopback port with its data under DATA/server (CI starts nothing else).
# Each STEP, in order:
#   play:FILE            hotel --script FILE --server 127.0.0.1:PORT
#   play-offline:FILE    hotel --script FILE --offline
#   play-unreachable:FILE  hotel --script FILE --server 127.0.0.1:1 (a port
#                        where nothing listens; a stopped server's port could
#                        meanwhile go to another test's server)
#   stop                 stop the server (the game then finds none)
#   start                start it again on the same port and data
#   settings:FILE        restart the server with FILE as its server.json
#   server-seed:N        restart the server with the seed N (1 at first)
#   expect-log:N:TEXT    the server's log holds TEXT exactly N times
#   same-user            every device login of the log was the same user
#   player:NAME          later scripts play as player NAME: data folder DATA/NAME,
#                        device "device-NAME-0001" (the first player is "game")
#   role:NAME=ROLE       restart the server giving player NAME's device that role
#   code                 remember the invite code (the user name) of the newest
#                        account; later scripts have "{{CODE}}" replaced by it
set -euo pipefail
hotel=$1 server=$2 data=$3 resources=$4
shift 4
rm -rf "$data"
mkdir -p "$data/server"
server_pid=
port=0
server_seed=1
player=game
roles=()
code=
stop() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  fi
}
trap stop EXIT
start() {
  : >"$data/server/console.log"
  "$server" --port "$port" --data "$data/server" --seed "$server_seed" "${roles[@]}" >"$data/server/console.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    if line=$(grep -m1 'listening on 127.0.0.1:' "$data/server/console.log" 2>/dev/null); then
      port=${line##*:}
      return 0
    fi
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "run-online.sh: the server did not start:" >&2
  cat "$data/server/console.log" >&2
  exit 1
}
device() { echo "device-$1-0001"; }
play() {
  echo "-- playing $1 as $player ($2)"
  local script=$1 device_args=()
  if [ -n "$code" ]; then
    script="$data/$(basename "$1").$player"
    sed "s/{{CODE}}/$code/g" "$1" >"$script"
  fi
  [ "$player" != game ] && device_args=(--device "$(device "$player")")
  if ! "$hotel" --script "$script" --data "$data/$player" --resources "$resources" --seed 1 "${device_args[@]}" $2; then
    echo "run-online.sh: $1 failed; the game's log is $data/$player/hotel.log" >&2
    exit 1
  fi
}
start
for step in "$@"; do
  case "$step" in
    play:*) play "${step#play:}" "--server 127.0.0.1:$port" ;;
    play-offline:*) play "${step#play-offline:}" "--offline" ;;
    player:*) player=${step#player:} ;;
    role:*)
      rest=${step#role:}
      roles+=(--role "$(device "${rest%%=*}")=${rest#*=}")
      stop
      start
      ;;
    code)
      # The user name of the newest account, which is its player's invite code.
      code=$(sed -n 's/.*New account [0-9a-f-]* (\([^)]*\)).*/\1/p' "$data/server/server.log" | tail -n 1)
      [ -n "$code" ] || { echo "run-online.sh: no account made yet" >&2; exit 1; }
      ;;
    play-unreachable:*) play "${step#play-unreachable:}" "--server 127.0.0.1:1" ;;
    stop) stop ;;
    start) start ;;
    server-seed:*)
      stop
      server_seed=${step#server-seed:}
      start
      ;;
    settings:*)
      stop
      cp "${step#settings:}" "$data/server/server.json"
      start
      ;;
    expect-log:*)
      rest=${step#expect-log:}
      count=${rest%%:*} text=${rest#*:}
      found=$(grep -cF -- "$text" "$data/server/server.log" || true)
      if [ "$found" != "$count" ]; then
        echo "run-online.sh: the server's log holds '$text' $found times, not $count" >&2
        exit 1
      fi
      ;;
    same-user)
      users=$(grep -o 'Device login of user [0-9a-f-]*' "$data/server/server.log" | sort -u | wc -l)
      if [ "$users" != 1 ]; then
        echo "run-online.sh: $users different users logged in" >&2
        exit 1
      fi
      ;;
    *) echo "run-online.sh: unknown step $step" >&2; exit 2 ;;
  esac
done
echo "-- all steps held"
