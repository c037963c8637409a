#!/usr/bin/env bash
# Gives the shadow benchmark a display of its own, with a compositing manager so that the shadow is what
# a desktop shows, and runs its report; then composes the layered picture against a plain loop.
# Usage: run_shadow_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
runs=${2:-15}
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$work"
fi
# A desktop's display server does not reset between clients.
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=("$!")
for _ in $(seq 100); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
xcompmgr >/dev/null 2>&1 &
pids+=("$!")
timeout 10 xdotool search --sync --name '^xcompmgr$' >/dev/null
sleep 0.3
QT_QPA_PLATFORM=xcb "$build/bench/shadow_bench" report "$runs"
"$build/bench/alpha_bench"
