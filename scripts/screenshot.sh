#!/usr/bin/env bash
# Builds Quadrel and photographs the real window after a solved 9x9 search
# (9x9, Gerar, Restringida, Buscar) into docs/screenshot.png. Needs no
# display: the window runs on Qt's offscreen platform.
# Usage: scripts/screenshot.sh [output.png]
# QUADREL_BUILD_DIR=<dir> builds in <dir> instead of the "default" preset.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}

if [ -n "${QUADREL_BUILD_DIR:-}" ]; then
    build=$QUADREL_BUILD_DIR
    cmake -S . -B "$build" >/dev/null
    cmake --build "$build" -j "$(nproc)"
    cmake --build "$build" -j "$(nproc)" --target quadrel-screenshot
else
    build=build/default
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$(nproc)"
    cmake --build --preset default -j "$(nproc)" --target quadrel-screenshot
fi

export QT_QPA_PLATFORM=offscreen
mkdir -p "$(dirname "$out")"
"$build/quadrel/quadrel-screenshot" "$out"
echo "wrote $out"
