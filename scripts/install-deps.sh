#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine, and nothing when it is all there.
# After the first run everything works offline.
set -euo pipefail

packages=(
    # native build, unit tests and benchmarks
    cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev
    # the 32-bit Windows build
    g++-mingw-w64-i686 binutils-mingw-w64-i686
    # running it: Wine (32-bit), its fonts and the X libraries it draws with, a virtual display
    wine wine32:i386 fonts-wine fonts-liberation
    libxrender1:i386 libxcursor1:i386 libxi6:i386 libxrandr2:i386 libxinerama1:i386 libxcomposite1:i386 libxfixes3:i386
    xvfb xauth x11-utils xdotool imagemagick
    # fuzzing and sanitizers, benchmarks against the tools users would pick instead (and in 32 bits)
    clang libclang-rt-14-dev hyperfine python3 mawk time g++-multilib
)

sudo_if_needed() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    sudo_if_needed dpkg --add-architecture i386
    need_update=1
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if [ -n "${need_update:-}" ] || ! sudo_if_needed apt-get install -y --no-install-recommends "${missing[@]}"; then
        sudo_if_needed apt-get update
        sudo_if_needed apt-get install -y --no-install-recommends "${missing[@]}"
    fi
fi
