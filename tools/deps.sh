#!/usr/bin/env bash
# Installs the Debian packages Numora needs to build, test and run; quiet and
# quick when everything is there already. Sourced by run.sh and test.sh.
numora_packages=(
  build-essential cmake g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglpk-dev libjpeg62-turbo-dev
  liblapacke-dev libmuparser-dev liblua5.4-dev libsleef-dev
  zlib1g-dev libuchardet-dev libzip-dev
  fonts-noto-cjk qt6-translations-l10n
  python3-numpy python3-scipy python3-contourpy python3-mpmath
)

numora_install_deps() {
  local missing=()
  local p
  for p in "${numora_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}
