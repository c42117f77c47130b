#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests: Unix socket only, in a folder of its own.
#   pg-cluster.sh start DIR   initialises and starts it; prints the variables the tests read
#   pg-cluster.sh stop DIR    stops it and removes DIR
#   pg-cluster.sh restart DIR [SECONDS]   stops the server (its sessions end), waits SECONDS
#                             (0 unless told) and starts it again on the same data
# The tests' cluster skips fsync; CLASSIF_PG_DURABLE=1 runs it as a plant's server runs, with
# fsync and synchronous commit on (the benchmarks).
set -euo pipefail
cmd=${1:?start|stop|restart}
dir=${2:?folder}
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "pg-cluster: PostgreSQL server binaries not found" >&2; exit 1; }

# initdb refuses to run as root: the cluster then belongs to the postgres system user.
if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  as_owner() { runuser -u postgres -- "$@"; }
else
  owner=$(id -un)
  as_owner() { "$@"; }
fi

if [ "${CLASSIF_PG_DURABLE:-0}" = 1 ]; then
  durability="-c fsync=on -c synchronous_commit=on -c log_lock_waits=on -c deadlock_timeout=100ms"
else
  durability="-c fsync=off"
fi

server_start() {
  as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' $durability -c max_connections=200" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
}

case $cmd in
start)
  mkdir -p "$dir"
  chmod 755 "$dir"
  [ "$owner" = "$(id -un)" ] || chown "$owner" "$dir"
  as_owner "$bindir/initdb" -D "$dir/data" -U "$owner" --auth-local=scram-sha-256 \
    --auth-host=reject -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  # The cluster's own superuser comes in over the socket without a password; every other
  # login, the suite's users included, must give its password.
  { echo "local all $owner trust"; echo "local all all scram-sha-256"; } >"$dir/data/pg_hba.conf"
  server_start
  echo "export ZELTA_TEST_PG_HOST='$dir'"
  echo "export ZELTA_TEST_PG_SUPERUSER='$owner'"
  ;;
restart)
  as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
  sleep "${3:-0}"
  server_start
  ;;
stop)
  if [ -d "$dir/data" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop|restart DIR" >&2
  exit 2
  ;;
esac
