# Sourced by scripts/test: a throwaway PostgreSQL cluster for the store's
# tests, from Debian's packages, in a temporary folder, on a loopback port,
# stopped when the script ends. The tests find it through OLT_TEST_PG_*; with
# OLT_TEST_PG_REQUIRED=1 they fail, not skip, when it did not start.
olt_pg_start() {
  olt_ensure_packages postgresql libqt6sql6-psql libqt6sql6-sqlite
  export OLT_TEST_PG_REQUIRED=1
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "PostgreSQL test server: no initdb found" >&2
    return 0
  fi
  OLT_PG_DIR=$(mktemp -d /tmp/olt-pg.XXXXXX)
  # The server will not run as root: it runs as the package's own account.
  local as=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$OLT_PG_DIR"
    as=(runuser -u postgres --)
  fi
  local password=olt-test-$$
  printf '%s\n' "$password" >"$OLT_PG_DIR/pw"
  [ ${#as[@]} -gt 0 ] && chown postgres: "$OLT_PG_DIR/pw"
  if ! "${as[@]}" "$bin/initdb" -D "$OLT_PG_DIR/data" -U olt --pwfile="$OLT_PG_DIR/pw" \
    --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$OLT_PG_DIR/initdb.log" 2>&1; then
    echo "PostgreSQL test server: initdb failed:" >&2
    tail -n 20 "$OLT_PG_DIR/initdb.log" >&2
    return 0
  fi
  local port tries
  for tries in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 30000))
    if "${as[@]}" "$bin/pg_ctl" -D "$OLT_PG_DIR/data" -l "$OLT_PG_DIR/server.log" -w -t 30 \
      -o "-h 127.0.0.1 -p $port -k $OLT_PG_DIR -c fsync=off -c max_connections=200" start >/dev/null; then
      export OLT_TEST_PG_HOST=127.0.0.1 OLT_TEST_PG_PORT=$port OLT_TEST_PG_USER=olt
      export OLT_TEST_PG_PASSWORD=$password
      OLT_PG_BIN=$bin
      OLT_PG_AS=("${as[@]}")
      echo "PostgreSQL test server on 127.0.0.1:$port ($OLT_PG_DIR)"
      return 0
    fi
  done
  echo "PostgreSQL test server did not start:" >&2
  tail -n 20 "$OLT_PG_DIR/server.log" >&2
}

olt_pg_stop() {
  [ -n "${OLT_PG_DIR:-}" ] || return 0
  if [ -n "${OLT_PG_BIN:-}" ]; then
    "${OLT_PG_AS[@]}" "$OLT_PG_BIN/pg_ctl" -D "$OLT_PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$OLT_PG_DIR"
}
