#!/usr/bin/env bash
# scripts/setup with fake package tools first on the PATH: while another
# package manager holds apt's or dpkg's lock, it says at once in French what
# it waits for and who holds it, then installs; a lock held past the wait it
# stated ends it then, naming the holder; another failure ends it with a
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
# The message is apt's for its lists' lock, naming the holder, or with $4 set
# dpkg's frontend lock at that path, whose holder apt does not name.
tools() {
  local folder=$1 locked_runs=$2 then=$3 dpkg_lock=${4:-}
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
  # As apt does, it waits for the lock as long as it is told to, silently.
  for arg; do case "\$arg" in DPkg::Lock::Timeout=*) sleep "\${arg#*=}" ;; esac; done
  if [ -n "$dpkg_lock" ]; then
    echo "E: Unable to acquire the dpkg frontend lock ($dpkg_lock), is another process using it?" >&2
  else
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (packagekitd)" >&2
    echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  fi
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
  out="$root/$name.out"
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
expect freed "Un autre gestionnaire de paquets (« packagekitd », processus 4242) tient le verrou d'apt"
[ "$(grep -c 'Un autre gestionnaire' "$out")" = 1 ] || fail "freed: the wait is told more than once"
refuse freed "Could not get lock"
grep -q 'install .*xauth' "$root/freed/calls" || fail "freed: xauth was not installed: $(cat "$root/freed/calls")"
grep -q 'LC_ALL=C ' "$root/freed/calls" || fail "freed: apt-get did not run in English"
# apt waiting on its own would say nothing for as long as it waits.
grep -v -q 'DPkg::Lock::Timeout=0' "$root/freed/calls" && fail "freed: apt-get was let wait on its own: $(cat "$root/freed/calls")"

# The lock is held past the wait: a French message, the holder apt names, status 1.
tools "$root/held" 1000 ok
run held
[ "$status" = 1 ] || fail "held: status $status"
expect held "toujours occupé après 3 s"
expect held "held by process 4242 (packagekitd)"
grep -q 'install' "$root/held/calls" && fail "held: install ran although update never got the lock"

# dpkg's lock, held by a program apt does not name: the kernel's table of
# locks tells which. The wait is told at once, and the whole wait ends once
# the time told has passed, update and install together.
lock="$root/lock-frontend"
touch "$lock"
python3 -c 'import fcntl, sys, time
f = open(sys.argv[1], "w")
fcntl.lockf(f, fcntl.LOCK_EX)
time.sleep(60)' "$lock" &
holder=$!
for _ in $(seq 50); do grep -q " $holder " /proc/locks && break; sleep 0.1; done
tools "$root/dpkg" 1000 ok "$lock"
run dpkg &
runner=$!
# Told while the script still waits, however long it took to get there on a
# busy machine; the wait is timed from then.
told="Un autre gestionnaire de paquets (« python3 », processus $holder) tient le verrou de dpkg"
for _ in $(seq 300); do grep -qF "$told" "$root/dpkg.out" 2>/dev/null && break; sleep 0.1; done
began=$SECONDS
grep -qF "$told" "$root/dpkg.out" && kill -0 "$runner" 2>/dev/null ||
  fail "dpkg: the wait and its holder are not told as it begins: $(cat "$root/dpkg.out")"
wait "$runner"
status=$?
kill "$holder" 2>/dev/null
out="$root/dpkg.out"
[ $((SECONDS - began)) -le 5 ] || fail "dpkg: the wait lasted past the 3 s it told"
expect dpkg "toujours occupé après 3 s (« python3 », processus $holder tient le verrou de dpkg)"
[ "$(grep -c 'Un autre gestionnaire' "$out")" = 1 ] || fail "dpkg: the wait is told more than once"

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
