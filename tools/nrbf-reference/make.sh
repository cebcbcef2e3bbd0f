#!/bin/sh
# Makes the reference save files with mono's BinaryFormatter (an independent
# MS-NRBF implementation) and checks that mono reads what our C++ writer
# writes for the same graphs.
#
#   tools/nrbf-reference/make.sh [build-folder]
#
# 1. compiles SaveClasses.cs and Fixtures.cs into Assembly-CSharp.exe, so the
#    library record is the game's ("Assembly-CSharp, Version=0.0.0.0, ...");
# 2. writes the reference files into tests/fixtures/nrbf/ (commit them);
# 3. builds the serial and economy tests and runs the ones that write our
#    files of the same graphs (NRBF_EXPORT_DIR);
# 4. has mono read both sets and compares the values it prints.
# Needs mono-mcs and mono-runtime; CI only reads the committed files.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${1:-$repo/../build-nrbf-reference}
fixtures=$repo/tests/fixtures/nrbf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mcs -nologo -nowarn:169,414 -r:System.Numerics.dll -out:"$work/Assembly-CSharp.exe" \
    "$here/SaveClasses.cs" "$here/Fixtures.cs"
mkdir -p "$fixtures"
mono "$work/Assembly-CSharp.exe" write "$fixtures"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target test_platform_serial test_economy > /dev/null
mkdir -p "$work/ours"
NRBF_EXPORT_DIR="$work/ours" "$build/tests/test_platform_serial" \
    --gtest_filter='NrbfGameFixtureTest.*' > "$work/test.log" || { cat "$work/test.log"; exit 1; }
# The economy's containers, graphed with its real classes.
NRBF_EXPORT_DIR="$work/ours" "$build/tests/test_economy" \
    --gtest_filter='*NrbfFixtureTest.*' > "$work/test.log" || { cat "$work/test.log"; exit 1; }

status=0
for file in "$fixtures"/*.dat; do
  name=$(basename "$file")
  if [ ! -f "$work/ours/$name" ]; then
    echo "no C++ graph for $name (add it to tests/platform/serial/NrbfGameFixtureTest.cpp or tests/economy)"
    status=1
    continue
  fi
  mono "$work/Assembly-CSharp.exe" dump "$file" > "$work/theirs.txt"
  mono "$work/Assembly-CSharp.exe" dump "$work/ours/$name" > "$work/ours.txt"
  if diff -u "$work/theirs.txt" "$work/ours.txt"; then
    echo "$name: mono reads our file as its own"
  else
    echo "$name: mono reads different values from our file"
    status=1
  fi
done
exit $status
