#!/usr/bin/env bash
# Gives the update check's benchmark a display of its own and runs its report: the menu's first paint and
# car animation while the notice's request hangs, against the same with no network.
# Usage: run_update_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
runs=${2:-15}
bench=tavimor_update_bench
for n in $(seq 300 400); do
  [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display "$build/bench/$bench" report "$runs"
