#!/usr/bin/env bash
# Installs every Debian 12 package the project needs, and the browser tests' Node packages. Safe to
# run again: apt-get and npm are asked only for what is missing or out of date.
#   --real-drawings  also the drawings made elsewhere that scripts/check-real-drawings.sh opens
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

real_drawings=0
for arg in "$@"; do
    case "$arg" in
    --real-drawings) real_drawings=1 ;;
    *) echo "bootstrap.sh: unknown option $arg (--real-drawings)" >&2; exit 2 ;;
    esac
done

packages=(
    build-essential cmake ninja-build git pkg-config
    clang-14 libclang-rt-14-dev clang-format
    libpugixml-dev libtbb-dev libfmt-dev nlohmann-json3-dev libcli11-dev libpng-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libedit-dev tmux
    libmicrohttpd-dev  # the page server of opdock serve
    libcpp-httplib-dev # only the client the page server's tests speak to it with
    help2man           # opdock's man page, made from --help
    lib2geom-dev libboost-dev # SVG path data, transforms and exact bounds (2geom's headers need Boost)
    librsvg2-dev       # the tests' renderer: boxes cross-checked, saved effect stacks drawn
    python3
    chromium
)
# Node and npm from Debian only where there are none: Debian's npm would fight a Node.js installed
# from elsewhere.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
# Some thousands of drawings people made, and the renderer's own test files, with the renderer's
# command line that draws the copies scripts/check-real-edits.sh saves: for the checks of real
# files only, not for the default test run.
[ "$real_drawings" -eq 0 ] || packages+=(openclipart-svg librsvg2-tests librsvg2-bin)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' packages, exactly as package-lock.json pins them.
web="$root/tests/web"
if [ ! -d "$web/node_modules" ] || [ "$web/package-lock.json" -nt "$web/node_modules" ]; then
    npm ci --prefix "$web" --no-audit --no-fund --loglevel=error >/dev/null
    touch "$web/node_modules"
fi
