#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Sourced by run.sh and test.sh.
KELVARO_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache lld
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev libpugixml-dev
  fonts-liberation fonts-dejavu-core fonts-urw-base35
  xvfb xauth
  poppler-utils
)

kelvaro_install_packages() {
  local missing=()
  local p
  for p in "${KELVARO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# kelvaro_build <build-dir> [cmake options...]
kelvaro_build() {
  local dir=$1
  shift
  cmake -S "$KELVARO_ROOT" -B "$KELVARO_ROOT/$dir" -G Ninja "$@" >/dev/null || return 1
  cmake --build "$KELVARO_ROOT/$dir" -j "$(nproc)"
}
