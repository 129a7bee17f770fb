#!/usr/bin/env bash
# One entry for a new machine:
#   ./dev.sh run [file]   installs what is missing, builds, starts the workbench
#   ./dev.sh test         installs what is missing, builds, runs every test
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")
build="$root/build"
command=${1:-}
[ $# -gt 0 ] && shift

case "$command" in
  run|test|build) ;;
  *) echo "usage: $0 run [file] | test | build" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

case "$command" in
  run) exec "$build/meridole" "$@" ;;
  test) cd "$build" && exec ctest --output-on-failure -j "$(nproc)" "$@" ;;
esac
