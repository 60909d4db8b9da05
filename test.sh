#!/usr/bin/env bash
# Builds Numora and runs every test headless; then the unit and widget tests
# once more under AddressSanitizer and UndefinedBehaviorSanitizer, and the script host's
# threaded tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
numora_install_deps

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
# The build fragments must not depend on the order they are read in.
cmake -S . -B build-reverse -DCMAKE_BUILD_TYPE=Release -DNUMORA_FRAGMENT_ORDER=REVERSE >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${NUMORA_SKIP_SANITIZE:-0}" != "1" ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORA_SANITIZE=ON -DNUMORA_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -L 'unit|widget'

  # The script host's threads (the run's worker, the watchdog, the output
  # buffer) under ThreadSanitizer: only that test is built.
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORA_SANITIZE_THREAD=ON -DNUMORA_BENCH=OFF >/dev/null
  cmake --build build-tsan -j"$jobs" --target scripthost_test
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure --timeout 600 -R '^scripthost_test$'
fi
