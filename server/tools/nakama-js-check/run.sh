#!/usr/bin/env bash
# server/tools/nakama-js-check/run.sh <build dir>
# Starts hotel_server on a free loopback port with a fresh data folder and plays
# it with the official Nakama JavaScript client (installed here from npm on the
# first run). Not part of CI.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
server="${1:?usage: run.sh <build dir>}/server/hotel_server"
[ -x "$server" ] || { echo "run.sh: $server is not built" >&2; exit 1; }
[ -d "$here/node_modules/@heroiclabs/nakama-js" ] || (cd "$here" && npm install --no-audit --no-fund --silent)

data=$(mktemp -d)
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$server" --port "$port" --data "$data" >"$data/console.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$data"' EXIT
for _ in $(seq 50); do
  grep -q listening "$data/console.log" 2>/dev/null && break
  sleep 0.1
done
node --experimental-websocket "$here/check.mjs" "$port"
