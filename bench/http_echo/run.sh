#!/usr/bin/env bash
# EchoString over keep-alive HTTP/1.1 on loopback, measured with wrk in one run
# on this machine: requests per second of
#   - nginx serving the same reply bytes as a static file (the reference),
#   - the vornsync program itself, against the ERP stand-in, as devices call it,
#   - the bench's echo_server (the HTTP host alone, no database, no log file),
# each with a session (every request carries one of CONNECTIONS session ids)
# and without one (every request opens a session). Prints the ratios to nginx;
# goals: at least 0.80 with a session, 0.50 without.
#
# Before timing, every target must answer 200 with exactly the reply's bytes,
# with and without a session; a run where wrk saw any other status or a socket
# error fails the bench.
#
# The machine may be busy with other work, so the six runs are repeated ROUNDS
# times, interleaved; each ratio is taken within one round (runs seconds
# apart), and the median round's ratio is reported beside every round's.
#
#   bench/http_echo/run.sh            (after scripts/build)
# Variables: BUILD_DIR (default build/), DURATION (5s), ROUNDS (3),
# CONNECTIONS (32), WRK_THREADS (1), NGINX_WORKERS (1), ECHO_PORT (18211),
# NGINX_PORT (18212), VORNSYNC_PORT (18213), STANDIN_* as for scripts/standin.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$repo/build}
duration=${DURATION:-5s}
rounds=${ROUNDS:-3}
connections=${CONNECTIONS:-32}
wrk_threads=${WRK_THREADS:-1}
nginx_workers=${NGINX_WORKERS:-1}
echo_port=${ECHO_PORT:-18211}
nginx_port=${NGINX_PORT:-18212}
vornsync_port=${VORNSYNC_PORT:-18213}
path=/datasnap/rest/TServerMethods1/EchoString/abc
reply='{"result":["abc"]}'

"$repo/scripts/setup" >/dev/null  # nginx and wrk come from Debian's archive
"$repo/scripts/standin" start >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "bench failed: $*" >&2
  exit 1
}

# nginx with a private prefix and configuration: never the system instance.
# It keeps the file open between requests (open_file_cache), its fastest way
# to serve a static file, so the reference is not flattered by its opening the
# file for every request. Started as root, its worker runs as an unprivileged user, which must be able
# to read the reply file: the folders mktemp makes are private to their owner.
mkdir -p "$work/nginx/logs" "$work/nginx/temp"
printf '%s' "$reply" >"$work/nginx/echo.json"
chmod a+rx "$work" "$work/nginx"
chmod a+r "$work/nginx/echo.json"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes $nginx_workers;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx/temp/body;
  proxy_temp_path $work/nginx/temp/proxy;
  fastcgi_temp_path $work/nginx/temp/fastcgi;
  uwsgi_temp_path $work/nginx/temp/uwsgi;
  scgi_temp_path $work/nginx/temp/scgi;
  keepalive_requests 100000000;
  open_file_cache max=16 inactive=60s;
  open_file_cache_valid 60s;
  server {
    listen 127.0.0.1:$nginx_port;
    location = $path {
      default_type application/json;
      alias $work/nginx/echo.json;
    }
  }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" 2>"$work/nginx/logs/start.log" &
pids+=($!)

"$build/bench/http_echo/echo_server" "$echo_port" >/dev/null &
pids+=($!)

# The real program, headless, with the stand-in's credentials; its log lines
# go to its LOG folder and to standard output (kept in a file).
mkdir -p "$work/vornsync"
cat >"$work/vornsync/vornsync.ini" <<INI
[SINCRONISMO]
PORTA_SINCRONISMO=$vornsync_port
[CONEXAO]
USUARIO=${STANDIN_USER:-vorn}
PASS=${STANDIN_PASSWORD:-vorn}
SERVER=127.0.0.1:${STANDIN_PORT:-3307}/${STANDIN_DATABASE:-vorn}
INI
"$build/src/host/vornsync" --headless --home "$work/vornsync" \
  --odbc-driver "${STANDIN_ODBC_DRIVER:-MariaDB Unicode}" </dev/null >"$work/vornsync/stdout.log" 2>&1 &
pids+=($!)

wait_for_port() {
  for _ in $(seq 100); do
    curl -s -o /dev/null "http://127.0.0.1:$1$path" && return 0
    sleep 0.1
  done
  fail "nothing answers on port $1"
}

# Status and body of one GET, "status body", with optional extra header.
answer() {
  local port=$1 header=${2:-}
  curl -s -o "$work/body" -w '%{http_code}' ${header:+-H "$header"} "http://127.0.0.1:$port$path"
  printf ' %s' "$(cat "$work/body")"
}

session_id() {
  curl -s -D - -o /dev/null "http://127.0.0.1:$1$path" |
    tr -d '\r' | sed -n 's/^[Pp]ragma: dssession=\([^,]*\).*/\1/p'
}

# Each device keeps its own session: open one per connection and let every
# request carry one of them, in turn (wrk has no per-connection hook, so the
# script rotates through the ids; calls of one session still run one at a time).
write_sessions_script() {
  local port=$1 script=$2 id
  {
    echo 'local ids = {'
    for _ in $(seq "$connections"); do
      id=$(session_id "$port")
      [[ -n $id ]] || fail "port $port sent no session id"
      echo "  \"$id\","
    done
    echo '}'
    echo 'local next = 0'
    echo 'request = function()'
    echo '  next = next % #ids + 1'
    echo '  return wrk.format(nil, nil, { ["Pragma"] = "dssession=" .. ids[next] })'
    echo 'end'
  } >"$script"
}

# CPU time (user + system) the processes `$1` have used, in clock ticks.
cpu_ticks() {
  local total=0 pid fields
  for pid in $1; do
    read -r -a fields <"/proc/$pid/stat"
    total=$((total + fields[13] + fields[14]))
  done
  echo "$total"
}

# One wrk run against the processes `$1`: "<requests/s> <CPU microseconds per request>".
# Fails on any status but 2xx/3xx or any socket error (a refused session, a
# dropped connection).
measure() {
  local pids=$1 out before after
  shift
  before=$(cpu_ticks "$pids")
  out=$(wrk -t"$wrk_threads" -c"$connections" -d"$duration" "$@")
  after=$(cpu_ticks "$pids")
  grep -q 'Non-2xx' <<<"$out" && fail "wrk saw error replies: $*"$'\n'"$out"
  grep -q 'Socket errors' <<<"$out" && fail "wrk saw socket errors: $*"$'\n'"$out"
  awk -v before="$before" -v after="$after" -v hz="$(getconf CLK_TCK)" '
    /requests in/ { requests = $1 }
    /^Requests\/sec:/ { rps = $2 }
    END { printf "%s %.1f\n", rps, (after - before) / hz * 1e6 / requests }' <<<"$out"
}

wait_for_port "$nginx_port"
wait_for_port "$echo_port"
wait_for_port "$vornsync_port"

for port in "$nginx_port" "$echo_port" "$vornsync_port"; do
  [[ $(answer "$port") == "200 $reply" ]] || fail "port $port answered $(answer "$port")"
done
for port in "$echo_port" "$vornsync_port"; do
  id=$(session_id "$port")
  with_session=$(answer "$port" "Pragma: dssession=$id")
  [[ $with_session == "200 $reply" ]] || fail "port $port answered $with_session in a session"
  write_sessions_script "$port" "$work/sessions_$port.lua"
done
# nginx gets the same requests, Pragma header included.
cp "$work/sessions_$echo_port.lua" "$work/sessions_$nginx_port.lua"

url() { echo "http://127.0.0.1:$1$path"; }
nginx_worker_pids=$(pgrep -P "${pids[0]}" | tr '\n' ' ')
declare -A pid_of=([$nginx_port]=$nginx_worker_pids [$echo_port]=${pids[1]} [$vornsync_port]=${pids[2]})
# name | port | requests | reference row | goal
targets=(
  "nginx, Pragma sent|$nginx_port|session|nginx, Pragma sent|"
  "vornsync, with session|$vornsync_port|session|nginx, Pragma sent|>= 0.80"
  "echo_server, with session|$echo_port|session|nginx, Pragma sent|"
  "nginx, no Pragma|$nginx_port|plain|nginx, no Pragma|"
  "vornsync, without session|$vornsync_port|plain|nginx, no Pragma|>= 0.50"
  "echo_server, without session|$echo_port|plain|nginx, no Pragma|"
)
declare -A rps cpu
for round in $(seq "$rounds"); do
  for target in "${targets[@]}"; do
    IFS='|' read -r name port mode _ _ <<<"$target"
    script=()
    [[ $mode == session ]] && script=(-s "$work/sessions_$port.lua")
    result=$(measure "${pid_of[$port]}" "${script[@]}" "$(url "$port")")
    read -r "rps[$name,$round]" "cpu[$name,$round]" <<<"$result"
  done
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "EchoString, keep-alive, $connections connections, wrk $wrk_threads thread(s), $rounds rounds of $duration per target"
echo "nginx: static file, $nginx_workers worker(s). Ratios are to the nginx run of the same round with the"
echo "same requests: requests/s over nginx's, and nginx's CPU time per request over the target's."
printf '  %-30s %10s %6s %8s %9s %6s   %s\n' target "requests/s" ratio goal "CPU us/req" ratio "ratios by round (requests/s)"
for target in "${targets[@]}"; do
  IFS='|' read -r name _ _ reference goal <<<"$target"
  values=() ratios=() costs=() cost_ratios=()
  for round in $(seq "$rounds"); do
    values+=("${rps[$name,$round]}")
    costs+=("${cpu[$name,$round]}")
    ratios+=("$(ratio "${rps[$name,$round]}" "${rps[$reference,$round]}")")
    cost_ratios+=("$(ratio "${cpu[$reference,$round]}" "${cpu[$name,$round]}")")
  done
  printf '  %-30s %10.0f %6s %8s %9s %6s   %s\n' "$name" "$(median "${values[@]}")" \
    "$(median "${ratios[@]}")" "${goal:--}" "$(median "${costs[@]}")" "$(median "${cost_ratios[@]}")" "${ratios[*]}"
done
