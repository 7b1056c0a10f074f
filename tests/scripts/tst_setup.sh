#!/usr/bin/env bash
# scripts/setup with fake package tools first on the PATH: while another
# package manager holds apt's lock, it waits and says so in French, then
# installs; a lock held past the wait, or another failure, ends it with a
# French message that names apt's own words.
#
#   tst_setup.sh PATH/TO/scripts/setup
set -uo pipefail

script=$1
version=$(head -n 1 "$(dirname "$script")/../src/pickers/simple-icons.version")
root=$(mktemp -d "${TMPDIR:-/tmp}/velbra-setup-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
failures=0

fail() {
  echo "FAIL: $1" >&2
  failures=$((failures + 1))
}

# Fake tools: every package but xauth is installed; apt-get answers with the
# lock's message for its first $2 runs, then as given by $3 ("ok" or a status).
tools() {
  local folder=$1 locked_runs=$2 then=$3
  mkdir -p "$folder"
  cat > "$folder/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
for last; do :; done
[ "$last" = xauth ] && exit 1
echo "install ok installed"
FAKE
  cat > "$folder/apt-get" <<FAKE
#!/usr/bin/env bash
n=\$(cat "$folder/runs" 2>/dev/null || echo 0)
echo \$((n + 1)) > "$folder/runs"
echo "LC_ALL=\${LC_ALL:-} \$*" >> "$folder/calls"
if [ "\$n" -lt $locked_runs ]; then
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (packagekitd)" >&2
  echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  exit 100
fi
if [ "$then" != ok ]; then
  echo "E: Unable to locate package xauth" >&2
  exit $then
fi
exit 0
FAKE
  printf '#!/usr/bin/env bash\nexec "$@"\n' > "$folder/sudo"
  printf '#!/usr/bin/env bash\nexit 1\n' > "$folder/npm"
  chmod +x "$folder"/*
}

run() {
  local name=$1
  out="$root/$name.out"
  mkdir -p "$root/$name-build" "$root/$name-cache/velbra-zevi"
  touch "$root/$name-build/build.ninja" "$root/$name-cache/velbra-zevi/simple-icons-$version.failed"
  env PATH="$root/$name:$PATH" BUILD_DIR="$root/$name-build" XDG_CACHE_HOME="$root/$name-cache" \
    VELBRA_APT_LOCK_WAIT=3 VELBRA_APT_LOCK_POLL=1 bash "$script" >"$out" 2>&1
  status=$?
}

expect() {
  grep -qF -- "$2" "$out" || fail "$1: « $2 » is not said: $(cat "$out")"
}
refuse() {
  if grep -qF -- "$2" "$out"; then fail "$1: « $2 » is said: $(cat "$out")"; fi
}

# The lock is let go after two tries: the script waited, said so once, installed.
tools "$root/freed" 2 ok
run freed
[ "$status" = 0 ] || fail "freed: status $status: $(cat "$out")"
expect freed "Un autre gestionnaire de paquets est en cours"
[ "$(grep -c 'Un autre gestionnaire' "$out")" = 1 ] || fail "freed: the wait is told more than once"
refuse freed "Could not get lock"
grep -q 'install .*xauth' "$root/freed/calls" || fail "freed: xauth was not installed: $(cat "$root/freed/calls")"
grep -q 'LC_ALL=C ' "$root/freed/calls" || fail "freed: apt-get did not run in English"

# The lock is held past the wait: a French message, the holder apt names, status 1.
tools "$root/held" 1000 ok
run held
[ "$status" = 1 ] || fail "held: status $status"
expect held "toujours occupé après 3 s"
expect held "held by process 4242 (packagekitd)"
grep -q 'install' "$root/held/calls" && fail "held: install ran although update never got the lock"

# Another failure is told as it is, without waiting.
tools "$root/other" 0 100
run other
[ "$status" = 1 ] || fail "other: status $status"
expect other "L'installation des paquets a échoué"
expect other "Unable to locate package xauth"
refuse other "Un autre gestionnaire"
[ "$(cat "$root/other/runs")" = 1 ] || fail "other: apt-get ran $(cat "$root/other/runs") times"

[ "$failures" -eq 0 ] && echo "PASS"
exit "$failures"
