#!/usr/bin/env bash
# scripts/brand-logos with a fake npm first on the PATH: what it says when npm
# fails names the cause npm gives (its code and message) and npm's log, and a
# set that npm hands over lands in the cache.
#
#   tst_brand_logos.sh PATH/TO/scripts/brand-logos
set -uo pipefail

script=$1
version=$(head -n 1 "$(dirname "$script")/../src/pickers/simple-icons.version")
root=$(mktemp -d "${TMPDIR:-/tmp}/velbra-brand-logos-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
failures=0

fail() {
  echo "FAIL: $1" >&2
  failures=$((failures + 1))
}

# A fake npm that writes the given text on its error output and ends with the given status.
fake_npm() {
  local folder=$1 status=$2 text=$3
  mkdir -p "$folder"
  printf '%s\n' "$text" > "$folder/said"
  cat > "$folder/npm" <<FAKE
#!/usr/bin/env bash
cat "$folder/said" >&2
exit $status
FAKE
  chmod +x "$folder/npm"
}

# Runs the script with that npm; its messages go to $out, its status to $status.
run() {
  local name=$1
  shift
  out="$root/$name.out"
  env XDG_CACHE_HOME="$root/$name-cache" "$@" bash "$script" --retry >"$out" 2>&1
  status=$?
}

expect() {
  local name=$1 wanted=$2
  grep -qF -- "$wanted" "$out" || fail "$name: « $wanted » is not said: $(cat "$out")"
}
refuse() {
  local name=$1 unwanted=$2
  if grep -qF -- "$unwanted" "$out"; then fail "$name: « $unwanted » is said: $(cat "$out")"; fi
}

log_new=/home/user/.npm/_logs/2026-12-27T10_00_00_000Z-debug-0.log
log_old=/home/user/.npm/_logs/2024-03-01T10_00_00_000Z-debug-0.log

# The registry answered, its certificate was refused (npm 10 and later).
fake_npm "$root/cert" 1 "npm error code SELF_SIGNED_CERT_IN_CHAIN
npm error errno SELF_SIGNED_CERT_IN_CHAIN
npm error request to https://registry.npmjs.org/simple-icons failed, reason: self-signed certificate in certificate chain
npm error A complete log of this run can be found in: $log_new"
run cert PATH="$root/cert:$PATH"
[ "$status" = 1 ] || fail "cert: status $status"
expect cert "certificat a été refusé"
expect cert "SELF_SIGNED_CERT_IN_CHAIN"
expect cert "self-signed certificate in certificate chain"
expect cert "journal de npm : $log_new"
refuse cert "ne répond pas"
refuse cert "injoignable"
[ -e "$root/cert-cache/velbra-zevi/simple-icons-$version.failed" ] || fail "cert: the failure is not remembered"

# The same in the form of older npm, the log's path on a line of its own.
fake_npm "$root/cert-old" 1 "npm ERR! code UNABLE_TO_GET_ISSUER_CERT_LOCALLY
npm ERR! errno UNABLE_TO_GET_ISSUER_CERT_LOCALLY
npm ERR! request to https://registry.npmjs.org/simple-icons failed, reason: unable to get local issuer certificate
npm ERR! 
npm ERR! A complete log of this run can be found in:
npm ERR!     $log_old"
run cert-old PATH="$root/cert-old:$PATH"
expect cert-old "certificat a été refusé"
expect cert-old "UNABLE_TO_GET_ISSUER_CERT_LOCALLY, request to https://registry.npmjs.org/simple-icons failed, reason: unable to get local issuer certificate"
expect cert-old "journal de npm : $log_old"

# No registry to reach: npm 11's own words for a refused connection.
fake_npm "$root/offline" 1 "npm error code ECONNREFUSED
npm error syscall connect
npm error errno ECONNREFUSED
npm error FetchError: request to http://127.0.0.1:9/simple-icons failed, reason: connect ECONNREFUSED 127.0.0.1:9
npm error     at ClientRequest.<anonymous> (/usr/lib/node_modules/npm/node_modules/minipass-fetch/lib/index.js:130:14)
npm error   code: 'ECONNREFUSED',
npm error }
npm error
npm error If you are behind a proxy, please make sure that the 'proxy' config is set properly.  See: 'npm help config'
npm error A complete log of this run can be found in: $log_new"
run offline PATH="$root/offline:$PATH"
[ "$status" = 1 ] || fail "offline: status $status"
expect offline "le registre npm est injoignable (npm : ECONNREFUSED, request to http://127.0.0.1:9/simple-icons failed, reason: connect ECONNREFUSED 127.0.0.1:9)"
expect offline "journal de npm : $log_new"
refuse offline "certificat"

# A registry that does not answer in time.
mkdir -p "$root/slow"
printf '#!/usr/bin/env bash\nsleep 5\n' > "$root/slow/npm"
chmod +x "$root/slow/npm"
run slow PATH="$root/slow:$PATH" VELBRA_LOGOS_TIMEOUT=1
[ "$status" = 1 ] || fail "slow: status $status"
expect slow "le registre npm n'a pas répondu en 1 s"
refuse slow "journal de npm"

# No npm at all.
mkdir -p "$root/bin"
for tool in bash dirname head mkdir find rm mktemp tar timeout touch mv sed grep tail cat env; do
  ln -s "$(command -v "$tool")" "$root/bin/$tool"
done
run none PATH="$root/bin"
[ "$status" = 1 ] || fail "none: status $status"
expect none "npm est introuvable"

# npm hands over the set: it lands in the cache.
mkdir -p "$root/set/package/icons"
echo '<svg/>' > "$root/set/package/icons/exemple.svg"
echo '{}' > "$root/set/package/package.json"
echo 'CC0' > "$root/set/package/LICENSE.md"
tar -czf "$root/set/simple-icons-$version.tgz" -C "$root/set" package
mkdir -p "$root/good"
cat > "$root/good/npm" <<FAKE
#!/usr/bin/env bash
cp "$root/set/simple-icons-$version.tgz" .
FAKE
chmod +x "$root/good/npm"
run good PATH="$root/good:$PATH"
[ "$status" = 0 ] || fail "good: status $status: $(cat "$out")"
[ -f "$root/good-cache/velbra-zevi/simple-icons-$version/icons/exemple.svg" ] || fail "good: the set is not in the cache"
expect good "Simple Icons $version dans"

if [ "$failures" != 0 ]; then
  exit 1
fi
echo "brand-logos: every message as expected"
