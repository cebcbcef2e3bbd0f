#!/usr/bin/env bash
# Plays scripts against the development game server: starts it on a free
# loopback port with a fresh, seeded data folder, plays each script in order
# on one game data folder, and stops the server.
#   run-with-server.sh HOTEL SERVER RESOURCES DATA [--settings server.json] SCRIPT...
set -u
hotel=$1 server=$2 resources=$3 data=$4
shift 4
rm -rf "$data"
mkdir -p "$data/game" "$data/server"
if [ "${1:-}" = "--settings" ]; then
  cp "$2" "$data/server/server.json"
  shift 2
fi
"$server" --data "$data/server" --port 0 --seed 11 > "$data/server/stdout.txt" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null' EXIT
port=""
for _ in $(seq 1 100); do
  port=$(grep -o '127\.0\.0\.1:[0-9]*' "$data/server/stdout.txt" 2>/dev/null | head -1 | cut -d: -f2)
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the game server did not start:"; cat "$data/server/stdout.txt"; exit 1
fi
for script in "$@"; do
  echo "-- playing $script"
  if ! "$hotel" --script "$script" --data "$data/game" --resources "$resources" --seed 1 \
       --server "127.0.0.1:$port"; then
    echo "$script failed; the game's log is $data/game/hotel.log, the server's $data/server/server.log"
    exit 1
  fi
done
