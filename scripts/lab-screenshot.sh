#!/usr/bin/env bash
# Builds Quadrel and photographs the real lab window after a comparison of
# every strategy on the built-in 9x9 puzzle into docs/lab.png, its charts
# tab into docs/lab-charts.png, and a set comparison of data/9x9-medium.txt
# with its cactus plot into docs/lab-set.png, and a replay with its search
# tree into docs/lab-replay.png. Needs no display: the window runs on Qt's
# offscreen platform.
# Usage: scripts/lab-screenshot.sh [output.png [charts.png [set.png [replay.png]]]]
# QUADREL_BUILD_DIR=<dir> builds in <dir> instead of the "default" preset.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/lab.png}
charts=${2:-$(dirname "$out")/lab-charts.png}
set=${3:-$(dirname "$out")/lab-set.png}
replay=${4:-$(dirname "$out")/lab-replay.png}

if [ -n "${QUADREL_BUILD_DIR:-}" ]; then
    build=$QUADREL_BUILD_DIR
    cmake -S . -B "$build" >/dev/null
    cmake --build "$build" -j "$(nproc)" --target quadrel-lab-screenshot
else
    build=build/default
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$(nproc)" --target quadrel-lab-screenshot
fi

export QT_QPA_PLATFORM=offscreen
# The picture shows the English texts, whatever the machine's language.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$(dirname "$out")"
"$build/lab/quadrel-lab-screenshot" "$out" "$charts" "$set" data/9x9-medium.txt "$replay"
echo "wrote $out, $charts, $set and $replay"
