#!/usr/bin/env bash
# Sets everything up and runs the tests. ./test.sh --sanitize builds with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
KELVARO_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$KELVARO_ROOT/setup.sh"

dir=build
opts=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  # Line tables (-g1) are all the sanitizers' reports need; full debug information would
  # take a third of the build's time.
  opts=(-DKELVARO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKELVARO_BENCH=OFF)
elif [ -n "${CI:-}" ]; then
  # Nobody debugs CI's build: line tables are enough for a failure's stack.
  opts=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DKELVARO_CHECK_ONLY=ON)
fi

kelvaro_install_packages
start=$SECONDS
kelvaro_build "$dir" "${opts[@]}"
echo "== $dir: built in $((SECONDS - start)) s"

registry=$(mktemp -d)
trap 'rm -rf "$registry"' EXIT
export KELVARO_REGISTRY_DIR=$registry
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$KELVARO_ROOT/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
cd "$KELVARO_ROOT/$dir"
start=$SECONDS
status=0
ctest --output-on-failure -j "$(nproc)" || status=$?
echo "== $dir: tests in $((SECONDS - start)) s"
exit $status
