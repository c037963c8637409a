#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite (end-to-end tests start their own Xvfb); then
# builds build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer and runs the suite there too,
# unless TAVIMOR_SKIP_ASAN=1. A file that clang-format would change fails the run too, after the tests
# have run.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/tools/dev/deps.sh"
format=0
"$top/tools/dev/format-check.sh" || format=1
"$top/tools/dev/build.sh"
cd "$top/build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
if [ "${TAVIMOR_SKIP_ASAN:-0}" != 1 ]; then
  cmake -S "$top" -B "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTAVIMOR_ASAN=ON >/dev/null
  cmake --build "$top/build-asan" -j"$(nproc)"
  cd "$top/build-asan"
  ctest --output-on-failure -j"$(nproc)" --timeout 600
fi
exit "$format"
