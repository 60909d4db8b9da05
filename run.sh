#!/usr/bin/env bash
# Installs what is missing, builds Numora (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
numora_install_deps

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "Numora needs a graphical display: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  exit 1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target numora
exec build/bin/numora "$@"
