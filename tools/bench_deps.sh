#!/usr/bin/env bash
# Installs what the benchmarks alone need: Debian's OpenBLAS, the BLAS and
# LAPACK most users' numpy runs on, which the matrix benchmark loads by its
# own path as a second peer. Installing it would make OpenBLAS the system's
# libblas.so.3 and liblapack.so.3 (its alternatives rank above the reference
# libraries), so both alternatives are set back to the reference libraries
# afterwards: the program, its tests and numpy keep what they linked to.
# Run it directly (as root, or with sudo at hand), or source it and call
# numora_install_bench_deps.
numora_bench_packages=(libopenblas0-pthread)
numora_blas_reference=/usr/lib/x86_64-linux-gnu/blas/libblas.so.3
numora_lapack_reference=/usr/lib/x86_64-linux-gnu/lapack/liblapack.so.3

numora_install_bench_deps() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  local missing=()
  local p
  for p in "${numora_bench_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing for the benchmarks: ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
      return 1
  fi
  # Pinned (manual mode), so a later upgrade does not switch them either.
  [ -e "$numora_blas_reference" ] &&
    $sudo update-alternatives --quiet --set libblas.so.3-x86_64-linux-gnu "$numora_blas_reference"
  [ -e "$numora_lapack_reference" ] &&
    $sudo update-alternatives --quiet --set liblapack.so.3-x86_64-linux-gnu "$numora_lapack_reference"
  return 0
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  numora_install_bench_deps
fi
