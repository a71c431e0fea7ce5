#!/usr/bin/env bash
# Installs the Debian packages the build needs. Sourced by scripts/play and scripts/test.
# As root it installs what is missing; otherwise it prints the one command to run and stops.
VELA_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libstb-dev nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core clang-format libvorbis-dev)
# Only for the fuzz preset (scripts/fuzz): clang and libFuzzer's runtime.
VELA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# Only for the browser build (scripts/web): emscripten, the tools that unpack Debian's SDL2 source
# package, and the browser its test plays in (npm, for playwright-core, only where no npm is found).
VELA_WEB_PACKAGES=(emscripten dpkg-dev nodejs chromium python3 libsdl2-dev libstb-dev nlohmann-json3-dev
  libfmt-dev fonts-dejavu-core)

vela_install_deps() {
  local missing=()
  local pkg
  for pkg in "${@:-${VELA_PACKAGES[@]}}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}" || return 1
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install ${missing[*]}"
    return 1
  fi
}

# apt-get source needs deb-src entries; a fresh machine has only deb ones. The same archives are
# named again for sources, so no host is written here.
vela_web_sources() {
  local list=/etc/apt/sources.list.d/vela-deb-src.sources
  if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt-get source needs deb-src entries: add them to /etc/apt/sources.list.d/ as root"
    return 1
  fi
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
  else
    grep -h '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' >/etc/apt/sources.list.d/vela-deb-src.list
  fi
  apt-get update -q
}
