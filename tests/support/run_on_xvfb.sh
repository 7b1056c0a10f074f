#!/bin/sh
# Runs a test on a private X server, through the xcb platform, so that it
# meets input the way the X server delivers it (XInput2). Skips (exit 77,
# which CTest reads as skipped through SKIP_RETURN_CODE) when Xvfb is not
# installed; the test itself exits with 77 when it finds no XTest.
# Usage: run_on_xvfb.sh TEST [ARGUMENTS…]
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi
fifo=$(mktemp -u)
mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
read -r display <"$fifo"
rm -f "$fifo"
if [ -z "$display" ]; then
    kill "$server" 2>/dev/null
    echo "Xvfb did not start"
    exit 1
fi
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
