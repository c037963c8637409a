#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite (end-to-end tests start their own Xvfb).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/tools/dev/deps.sh"
"$top/tools/dev/build.sh"
cd "$top/build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
