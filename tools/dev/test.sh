#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite (end-to-end tests start their own Xvfb).
# A file that clang-format would change fails the run too, after the tests have run.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/tools/dev/deps.sh"
format=0
"$top/tools/dev/format-check.sh" || format=1
"$top/tools/dev/build.sh"
cd "$top/build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
exit "$format"
