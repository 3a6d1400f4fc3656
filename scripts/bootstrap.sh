#!/usr/bin/env bash
# Installs every Debian 12 package the project needs. Safe to run again: apt-get skips what is there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build git pkg-config
    clang-14 libclang-rt-14-dev clang-format
    libpugixml-dev libtbb-dev libfmt-dev nlohmann-json3-dev libcli11-dev libpng-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libedit-dev tmux
    libcpp-httplib-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
