#!/usr/bin/env bash
# Installs the Debian packages the build needs. Sourced by scripts/play and scripts/test.
# As root it installs what is missing; otherwise it prints the one command to run and stops.
VELA_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libstb-dev nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core clang-format libvorbis-dev)
# Only for the fuzz preset (scripts/fuzz): clang and libFuzzer's runtime.
VELA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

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
