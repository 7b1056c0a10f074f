#!/bin/sh
# Runs a test with Evolution Data Server on a private session bus, its
# sources and calendars in a folder of its own, removed afterwards.
set -u
if ! command -v dbus-run-session >/dev/null 2>&1; then
  echo "dbus-run-session is missing: the test runs without a private bus" >&2
  exec "$@"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data" "$home/cache"
status=0
XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
  GSETTINGS_BACKEND=memory VELBRA_EDS_PRIVATE_BUS=1 \
  dbus-run-session -- "$@" || status=$?
exit $status
