#!/usr/bin/env bash
# Starts the built kvo under an X server of its own (a free display that
# Xvfb picks itself), waits for the window titled "Kelvano for Windows",
# checks that a screenshot of it is not blank and closes it with Alt+F4. The
# session names no runtime directory, as a bare X server's does not; the
# start must still be quiet: nothing on standard error.
set -euo pipefail
kvo=$1
work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "kvo-under-xvfb: $*" >&2
    exit 1
}

# The program keeps its settings beside itself: run a copy in the test's
# own directory.
cp "$kvo" "$work/kvo"
mkdir "$work/files"
printf 'int main(void)\n{\n}\n' >"$work/files/MAIN.C"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
# The tests run offscreen; this one needs the real window.
export QT_QPA_PLATFORM=xcb

(cd "$work/files" && exec env -u XDG_RUNTIME_DIR TMPDIR="$work" "$work/kvo") 2>"$work/kvo.log" &
app=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Kelvano for Windows$' 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || fail "kvo ended before showing its window: $(cat "$work/kvo.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled \"Kelvano for Windows\""
sleep 0.5

import -window "$window" "$work/shot.png"
colours=$(convert "$work/shot.png" -format '%k' info:)
[ "$colours" -gt 4 ] || fail "the window's screenshot is blank ($colours colours)"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+F4
for _ in $(seq 50); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then fail "Alt+F4 did not close the program"; fi
wait "$app" || fail "kvo exited with status $?"
app=
[ ! -e "$work/kvo.ini" ] || fail "closing by Alt+F4 wrote settings"
[ ! -s "$work/kvo.log" ] || fail "kvo wrote to standard error: $(cat "$work/kvo.log")"
echo "kvo-under-xvfb: window shown ($colours colours) and closed by Alt+F4"
