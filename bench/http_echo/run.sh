#!/usr/bin/env bash
# EchoString over keep-alive HTTP/1.1 on loopback: requests per second of the
# server against nginx serving the same reply as a static file, measured with
# wrk in one run on this machine, printed as a ratio (goal: at least 0.80).
#
#   bench/http_echo/run.sh            (after scripts/build)
# Variables: BUILD_DIR (default build/), DURATION (10s), CONNECTIONS (32),
# WRK_THREADS (1), ECHO_PORT (18211), NGINX_PORT (18212), NGINX_WORKERS (1).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$repo/build}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-32}
wrk_threads=${WRK_THREADS:-1}
echo_port=${ECHO_PORT:-18211}
nginx_port=${NGINX_PORT:-18212}
nginx_workers=${NGINX_WORKERS:-1}
path=/datasnap/rest/TServerMethods1/EchoString/abc

work=$(mktemp -d)
server_pid=""
nginx_pid=""
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [[ -n $nginx_pid ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

wait_for_port() {
  for _ in $(seq 50); do
    curl -s -o /dev/null "http://127.0.0.1:$1$path" && return 0
    sleep 0.1
  done
  echo "nothing answers on port $1" >&2
  exit 1
}

requests_per_second() {
  wrk -t"$wrk_threads" -c"$connections" -d"$duration" "$@" | awk '/^Requests\/sec:/ {print $2}'
}

# nginx with a private prefix and configuration: never the system instance.
mkdir -p "$work/nginx/logs" "$work/nginx/temp"
printf '%s' '{"result":["abc"]}' > "$work/nginx/echo.json"
cat > "$work/nginx/nginx.conf" <<CONF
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
nginx_pid=$!
"$build/bench/http_echo/echo_server" "$echo_port" >/dev/null &
server_pid=$!
wait_for_port "$nginx_port"
wait_for_port "$echo_port"

# Each device keeps its own session: open one per connection and let every
# request carry one of them, in turn (wrk has no per-connection hook, so the
# script rotates through the ids; calls of one session still run one at a time).
sessions_lua=$work/sessions.lua
{
  echo 'local ids = {'
  for _ in $(seq "$connections"); do
    id=$(curl -s -D - -o /dev/null "http://127.0.0.1:$echo_port$path" |
      tr -d '\r' | sed -n 's/^[Pp]ragma: dssession=\([^,]*\).*/\1/p')
    [[ -n $id ]] || { echo "the server sent no session id" >&2; exit 1; }
    echo "  \"$id\","
  done
  echo '}'
  echo 'local next = 0'
  echo 'request = function()'
  echo '  next = next % #ids + 1'
  echo '  return wrk.format(nil, nil, { ["Pragma"] = "dssession=" .. ids[next] })'
  echo 'end'
} >"$sessions_lua"

server_rps=$(requests_per_second -s "$sessions_lua" "http://127.0.0.1:$echo_port$path")
nginx_rps=$(requests_per_second -s "$sessions_lua" "http://127.0.0.1:$nginx_port$path")
echo "EchoString, keep-alive, $connections connections, $duration each"
echo "  vornsync: $server_rps requests/s"
echo "  nginx:    $nginx_rps requests/s (static file, $nginx_workers worker(s))"
awk -v s="$server_rps" -v n="$nginx_rps" 'BEGIN { printf "  ratio:    %.2f (goal >= 0.80)\n", s / n }'
