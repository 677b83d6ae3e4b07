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
#   bench/http_echo/run.sh            (after scripts/build)
# Variables: BUILD_DIR (default build/), DURATION (10s), CONNECTIONS (32),
# WRK_THREADS (1), NGINX_WORKERS (1), ECHO_PORT (18211), NGINX_PORT (18212),
# VORNSYNC_PORT (18213), STANDIN_* as for scripts/standin.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$repo/build}
duration=${DURATION:-10s}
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
# Started as root, its worker runs as an unprivileged user, which must be able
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

# Requests per second of one wrk run; fails on any status but 2xx/3xx or any
# socket error (a refused session, a dropped connection).
requests_per_second() {
  local out
  out=$(wrk -t"$wrk_threads" -c"$connections" -d"$duration" "$@")
  grep -q 'Non-2xx' <<<"$out" && fail "wrk saw error replies: $*"$'\n'"$out"
  grep -q 'Socket errors' <<<"$out" && fail "wrk saw socket errors: $*"$'\n'"$out"
  awk '/^Requests\/sec:/ {print $2}' <<<"$out"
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
nginx_session=$(requests_per_second -s "$work/sessions_$nginx_port.lua" "$(url "$nginx_port")")
vornsync_session=$(requests_per_second -s "$work/sessions_$vornsync_port.lua" "$(url "$vornsync_port")")
echo_session=$(requests_per_second -s "$work/sessions_$echo_port.lua" "$(url "$echo_port")")
nginx_plain=$(requests_per_second "$(url "$nginx_port")")
vornsync_plain=$(requests_per_second "$(url "$vornsync_port")")
echo_plain=$(requests_per_second "$(url "$echo_port")")

row() {
  awk -v name="$1" -v rps="$2" -v ref="$3" -v goal="$4" \
    'BEGIN { printf "  %-30s %10.0f   %5.2f   %s\n", name, rps, rps / ref, goal }'
}
echo "EchoString, keep-alive, $connections connections, $duration each, wrk $wrk_threads thread(s)"
echo "  target                         requests/s   ratio   goal"
row "nginx, Pragma sent" "$nginx_session" "$nginx_session" ""
row "vornsync, with session" "$vornsync_session" "$nginx_session" ">= 0.80"
row "echo_server, with session" "$echo_session" "$nginx_session" ""
row "nginx, no Pragma" "$nginx_plain" "$nginx_plain" ""
row "vornsync, without session" "$vornsync_plain" "$nginx_plain" ">= 0.50"
row "echo_server, without session" "$echo_plain" "$nginx_plain" ""
echo "  (nginx: static file, $nginx_workers worker(s); ratios to the nginx run with the same requests)"
