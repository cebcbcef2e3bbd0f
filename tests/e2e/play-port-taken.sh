#!/usr/bin/env bash
# tests/e2e/play-port-taken.sh PLAY_SH BUILD RESOURCES WORK SCRIPT
# `./run play` while another game server holds the development port: play.sh
# says so, starts its own server on a free port and the game plays online.
set -euo pipefail
play=$1 build=$2 resources=$3 work=$4 script=$5
rm -rf "$work"
mkdir -p "$work/other" "$work/resources" "$work/data"
other_pid=
stop() {
  if [ -n "$other_pid" ]; then
    kill "$other_pid" 2>/dev/null || true
    wait "$other_pid" 2>/dev/null || true
  fi
}
trap stop EXIT
# The other game's server, on a free loopback port.
"$build/server/hotel_server" --port 0 --data "$work/other" >"$work/other/console.log" 2>&1 &
other_pid=$!
port=
for _ in $(seq 100); do
  if line=$(grep -m1 'listening on 127.0.0.1:' "$work/other/console.log" 2>/dev/null); then
    port=${line##*:}
    break
  fi
  sleep 0.05
done
[ -n "$port" ] || { echo "play-port-taken.sh: the other server did not start" >&2; exit 1; }
# The built-in data with that port as the development port.
for entry in "$resources"/*; do
  [ "$(basename "$entry")" = Settings.json ] || ln -s "$entry" "$work/resources/"
done
sed "s/\"developmentPort\": *[0-9]*/\"developmentPort\": $port/" "$resources/Settings.json" >"$work/resources/Settings.json"

status=0
bash "$play" "$build" --script "$script" --data "$work/data" --resources "$work/resources" --seed 1 \
  >"$work/out.txt" 2>"$work/err.txt" || status=$?
cat "$work/err.txt"
if [ "$status" -ne 0 ]; then
  echo "play-port-taken.sh: the game failed (status $status):" >&2
  cat "$work/out.txt" >&2
  exit 1
fi
for said in "cannot start on 127.0.0.1:$port: the port is taken" "it plays on the free port"; do
  if ! grep -qF "$said" "$work/err.txt"; then
    echo "play-port-taken.sh: play.sh did not say \"$said\"" >&2
    exit 1
  fi
done
# The other game's server saw no login of this game.
if grep -q "starts with" "$work/other/server.log"; then
  echo "play-port-taken.sh: the game logged in on the other game's server" >&2
  exit 1
fi
