#!/usr/bin/env bash
# The benches whose children run under VELBRA_BENCH_WRAP, with a wrapper that
# kills the child on its way and then exits 0: a child that handed over less
# than it was to is a failed measurement (exit 1, « impossible » said), never
# a met goal (0) nor a missed one (2).
#
#   tst_bench_wrapped.sh PAGES_BENCH SESSION_IO_BENCH
set -uo pipefail

pages=$1
session_io=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/velbra-bench-wrapped.XXXXXX")
trap 'rm -rf "$root"' EXIT
failures=0

cat > "$root/kill-early" <<'WRAP'
#!/usr/bin/env bash
"$@" &
child=$!
sleep 1
kill -9 "$child" 2>/dev/null
wait "$child" 2>/dev/null
exit 0
WRAP
chmod +x "$root/kill-early"

check() {
  local name=$1
  shift
  local out="$root/$name.out" status
  env VELBRA_BENCH_WRAP="$root/kill-early" "$@" >"$out" 2>&1
  status=$?
  if [ "$status" != 1 ]; then
    echo "FAIL: $name exited $status:" >&2
    tail -n 20 "$out" >&2
    failures=$((failures + 1))
  elif ! grep -q "impossible" "$out"; then
    echo "FAIL: $name does not say the measurement is impossible:" >&2
    tail -n 20 "$out" >&2
    failures=$((failures + 1))
  fi
  if grep -q "Tous les buts sont atteints" "$out"; then
    echo "FAIL: $name says every goal is met" >&2
    failures=$((failures + 1))
  fi
}

check pages "$pages" 10 clients
check session_io "$session_io" 1

[ "$failures" -eq 0 ] && echo "PASS"
exit "$failures"
