#!/usr/bin/env bash
# Runs a command with an HTTP server on 127.0.0.1 serving a fresh folder; the
# command learns them from ZI_HTTP_HOST (host:port) and ZI_HTTP_ROOT (the folder).
set -euo pipefail
root="$(mktemp -d /tmp/zi-http.XXXXXX)"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -rf "$root"' EXIT
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && break
  sleep 0.1
done
export ZI_HTTP_HOST="127.0.0.1:$port" ZI_HTTP_ROOT="$root"
"$@"
