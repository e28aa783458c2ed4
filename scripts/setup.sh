#!/usr/bin/env bash
# Installs what Quadrel needs to build, run and test, from Debian's packages.
# Idempotent: says nothing and installs nothing when all is present.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
    qt6-base-dev fonts-dejavu-core
    clang libclang-rt-14-dev
    valgrind
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo)
else
    echo "setup: missing packages: ${missing[*]}" >&2
    echo "setup: cannot install them: not root and no password-less sudo." >&2
    echo "setup: install them with your package manager, then run this again." >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
