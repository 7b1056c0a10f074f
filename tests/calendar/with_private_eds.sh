#!/bin/sh
# Runs a test with Evolution Data Server on a private session bus, its
# sources and calendars in a folder of its own, removed afterwards. Without a
# private bus or without the service the test is skipped (status 77, CTest's
# SKIP_RETURN_CODE): it never runs on the caller's own session bus, whose
# calendars are the user's.
set -u
skip=77
for tool in dbus-run-session dbus-daemon; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is missing: no private session bus, the test is skipped" >&2
    exit $skip
  fi
done
# The registry is started on demand by the bus from its service file.
found=""
for dir in $(echo "${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" | tr ':' ' '); do
  if [ -f "$dir/dbus-1/services/org.gnome.evolution.dataserver.Sources5.service" ]; then
    found=1
  fi
done
if [ -z "$found" ]; then
  echo "Evolution Data Server is not installed: the test is skipped" >&2
  exit $skip
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data" "$home/cache"
status=0
# No address of the caller's bus reaches the test, whatever dbus-run-session does.
env -u DBUS_SESSION_BUS_ADDRESS \
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
  GSETTINGS_BACKEND=memory VELBRA_EDS_PRIVATE_BUS=1 \
  dbus-run-session -- "$@" || status=$?
exit $status
