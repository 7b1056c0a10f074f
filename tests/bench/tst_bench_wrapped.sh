#!/usr/bin/env bash
# The benches whose children run under VELBRA_BENCH_WRAP, with a wrapper that
# kills the child on its way and then exits 0, or one that takes the session
# away from the child's data folder first: a child that handed over less
# than it was to, or measured another session than the one written, is a
# failed measurement (exit 1, « impossible » said), never a met goal (0) nor
# a missed one (2).
#
# What a bench is given is checked before it runs anything: an argument that
# is no number, or a wrapper that does not exist, ends it at once (exit 1).
#
#   tst_bench_wrapped.sh PAGES_BENCH SESSION_IO_BENCH LARGE_START_BENCH
set -uo pipefail

pages=$1
session_io=$2
large_start=$3
fixture=$(cd "$(dirname "$0")/../fixtures" && pwd)/session_required_only.cdb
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

# The data folder left without the session written, or with another one.
cat > "$root/no-session" <<'WRAP'
#!/usr/bin/env bash
rm -rf "$XDG_DATA_HOME"
exec "$@"
WRAP
cat > "$root/other-session" <<WRAP
#!/usr/bin/env bash
cp "$fixture" "\$XDG_DATA_HOME/Velbra Zevi/database.cdb"
exec "\$@"
WRAP
chmod +x "$root/no-session" "$root/other-session"

check() {
  local name=$1 wrap=$2
  shift 2
  local out="$root/$name.out" status
  env VELBRA_BENCH_WRAP="$root/$wrap" "$@" >"$out" 2>&1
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

check pages kill-early "$pages" 10 clients
check session_io kill-early "$session_io" 1
check session_io-without-session no-session "$session_io" 1
check session_io-other-session other-session "$session_io" 1

refused() {
  local name=$1 said=$2 status began=$SECONDS
  shift 2
  "$@" >"$root/$name.out" 2>&1
  status=$?
  if [ "$status" != 1 ] || ! grep -qF "$said" "$root/$name.out" || [ $((SECONDS - began)) -gt 10 ]; then
    echo "FAIL: $name: exit $status after $((SECONDS - began)) s:" >&2
    tail -n 5 "$root/$name.out" >&2
    failures=$((failures + 1))
  fi
}
refused large_start-path "n'est pas un nombre entier" "$large_start" /nowhere/session.cdb
refused session_io-word "n'est pas un nombre entier" "$session_io" deux
refused large_start-wrapper "introuvable" env VELBRA_BENCH_WRAP="/nowhere/heaptrack -o x" "$large_start" 10
refused pages-wrapper "introuvable" env VELBRA_BENCH_WRAP=/nowhere/valgrind "$pages" 10 clients

[ "$failures" -eq 0 ] && echo "PASS"
exit "$failures"
