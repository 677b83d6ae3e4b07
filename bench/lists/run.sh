#!/usr/bin/env bash
# The 50- and 120-row customer windows (GetListaCliente) against the same
# statements run directly through the same ODBC driver, on loopback and
# through delay_proxy holding every chunk DELAY_US microseconds each way in
# front of the stand-in, as a database across a network would. list_bench
# checks that every side returns the same rows before it times anything.
# Goals: the window at most 1.2x the direct time; through the proxy, at least
# 5x faster than the per-row form of the nested arrays.
#
#   bench/lists/run.sh            (after scripts/build)
# Variables: BUILD_DIR (default build/), REPETITIONS (30), DELAY_US (500),
# PROXY_PORT (18221), STANDIN_* as for scripts/standin.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$repo/build}
repetitions=${REPETITIONS:-30}
delay_us=${DELAY_US:-500}
proxy_port=${PROXY_PORT:-18221}

"$repo/scripts/standin" start >/dev/null
standin_port=$("$repo/scripts/standin" port)

"$build/bench/lists/delay_proxy" "$proxy_port" "$standin_port" "$delay_us" &
proxy=$!
trap 'kill "$proxy" 2>/dev/null; wait "$proxy" 2>/dev/null || true' EXIT
sleep 0.2

for rows in 50 120; do
  echo "loopback:      $(STANDIN_PORT=$standin_port "$build/bench/lists/list_bench" "$rows" "$repetitions")"
  echo "proxy ${delay_us}us: $(STANDIN_PORT=$proxy_port "$build/bench/lists/list_bench" "$rows" "$repetitions")"
done
