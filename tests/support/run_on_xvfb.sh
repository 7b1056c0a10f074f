#!/bin/sh
# Runs a test on a private X server, through the xcb platform, so that it
# meets input the way the X server delivers it (XInput2). Skips (exit 77,
# which CTest reads as skipped through SKIP_RETURN_CODE) when Xvfb is not
# installed or no server it starts can be reached, saying why; the test itself
# exits with 77 when it finds no XTest.
# Usage: run_on_xvfb.sh PROBE TEST [ARGUMENTS…]
# PROBE is tests/support/x_display_probe: it tells whether a client reaches
# the display, the way Qt will, before the test is handed to it.
set -u
probe=$1
shift
# Says why the test is skipped, here and in the file `make test` prints;
# the second argument, a file, is copied below the reason.
skip() {
    echo "SKIP: $1"
    if [ -n "${VELBRA_SKIP_NOTES:-}" ]; then
        {
            echo "$(basename "$test") $arguments: $1"
            if [ -n "${2:-}" ]; then
                sed 's/^/    /' "$2"
            fi
        } >>"$VELBRA_SKIP_NOTES"
    fi
    exit 77
}
test=$1
arguments=$(shift; echo "$*")
if ! command -v Xvfb >/dev/null 2>&1; then
    skip "Xvfb is not installed"
fi
log=$(mktemp)
fifo=$(mktemp -u)
server=
display=
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
        server=
    fi
}
trap 'stop_server; rm -f "$log" "$fifo"' EXIT
trap 'exit 143' TERM INT
# A server that answers nothing is tried again on another display, a few
# times, before the test is skipped.
for attempt in 1 2 3; do
    mkfifo "$fifo" || exit 1
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$fifo" >>"$log" 2>&1 &
    server=$!
    display=
    read -r display <"$fifo"
    rm -f "$fifo"
    if [ -n "$display" ]; then
        # The server is ready once it has written its display; a client that
        # cannot reach it yet is given a few moments.
        for _ in 1 2 3 4 5 6 7 8 9; do
            if "$probe" ":$display" >/dev/null 2>&1; then
                break 2
            fi
            sleep 0.2
        done
        if "$probe" ":$display" >>"$log" 2>&1; then
            break
        fi
    fi
    echo "Attempt $attempt: no usable X server (display ':$display')" >>"$log"
    stop_server
    display=
done
if [ -z "$display" ]; then
    cat "$log"
    skip "no X server it started could be reached; what Xvfb and the probe said:" "$log"
fi
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
status=$?
if [ "$status" -eq 77 ] && [ -n "${VELBRA_SKIP_NOTES:-}" ]; then
    echo "$(basename "$test") $arguments: skipped by the test itself (XTest missing?)" >>"$VELBRA_SKIP_NOTES"
fi
exit $status
