#!/usr/bin/env bash
# Installs what Quadrel needs to build, run and test, from Debian's packages.
# Idempotent: says nothing and installs nothing when all is present.
set -euo pipefail

packages=(
    g++ cmake make pkg-config python3
    libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
    qt6-base-dev qt6-charts-dev qt6-tools-dev qt6-l10n-tools libqt6svg6
    fonts-dejavu-core
    libcli11-dev nlohmann-json3-dev python3-jsonschema help2man
    clang clang-format libclang-rt-14-dev
    valgrind appstream desktop-file-utils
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
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    as_root=(none)
fi

fail() {
    echo "setup: missing packages: ${missing[*]}" >&2
    echo "setup: cannot install them: $1" >&2
    echo "setup: install them with your package manager (apt-get install ...), then run this again." >&2
    exit 1
}
[ "${as_root[*]}" = none ] && fail "not root, and sudo is not available."

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq || fail "apt-get update failed."
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq "${missing[@]}" >/dev/null ||
    fail "apt-get install failed."
