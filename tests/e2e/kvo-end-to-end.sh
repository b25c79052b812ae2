#!/usr/bin/env bash
# kvo-end-to-end.sh KVO KVOCOUNT SHOTS FIXTURE...
#
# Runs a copy of the built kvo under an X server of its own on a copy of the
# fixture sources and uses it as a user does: selects files with the keyboard
# and counts from the menu, selects with the mouse and counts with the
# buttons, turns on an option in the language dialog and counts again; each
# report, taken from the clipboard, must give kvocount's figures for the same
# files and options. Then it opens a viewer and checks its caption, opens one
# on a file removed since it was listed and sees the warning, changes the
# list font while a second program (KVO_SETTINGS_WRITER in the environment)
# writes the settings too, leaves with "終了" and checks the settings file
# written beside the program. Last, it
# starts kvo on Wayland, under a headless compositor, and checks from a
# screenshot that its window shows as on X11, Japanese texts included. A
# screenshot of each step goes to SHOTS.
#
# Every wait is for a condition, with a deadline, so a loaded machine makes
# the test slower, not wrong.
set -euo pipefail
kvo=$(realpath "$1")
kvocount=$(realpath "$2")
shots=$(realpath -m "$3")
shift 3
fixtures=("$@")

work=$(mktemp -d)
xvfb=
weston=
app=
cleanup() {
    if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    if [ -n "$weston" ]; then kill "$weston" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "kvo-end-to-end: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then import -window root "$shots/failed.png" 2>/dev/null || true; fi
    exit 1
}
step=0
shot() { # shot NAME [WINDOW]
    step=$((step + 1))
    import -window "${2:-root}" "$shots/$(printf '%02d' "$step")-$1.png"
}

# wait_until DESCRIPTION COMMAND...: polls COMMAND until it succeeds, for at
# most 20 seconds.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + 20))
    until "$@"; do
        if [ -n "$app" ] && ! kill -0 "$app" 2>/dev/null; then
            fail "kvo ended while waiting for $what: $(cat "$work/kvo.log")"
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.05
    done
}

# The visible window whose whole title is $1, if any.
window_named() {
    { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; } | head -n1
}
has_window() { [ -n "$(window_named "$1")" ]; }
no_window() { [ -z "$(window_named "$1")" ]; }
wait_window() { # wait_window TITLE: prints the window's id
    wait_until "the window \"$1\"" has_window "$1"
    window_named "$1"
}

# Dialogs are laid out in dialog units; the window's width gives the scale
# (a dialog unit is the same number of pixels each way with the dialog font)
# and what is above the dialog (the main frame's menu) is the height left.
# control_box WINDOW DIALOG_W DIALOG_H X Y W H: the control's rectangle in
# the window as "LEFT TOP WIDTH HEIGHT" in pixels.
control_box() {
    local window=$1 dw=$2 dh=$3 x=$4 y=$5 w=$6 h=$7
    local width height
    read -r width height < <(xdotool getwindowgeometry --shell "$window" |
        awk -F= '/^WIDTH=/ { w = $2 } /^HEIGHT=/ { h = $2 } END { print w, h }')
    local top=$((height - dh * width / dw))
    if [ "$top" -lt 0 ] || [ "$top" -gt 60 ]; then
        fail "window $window is ${width}x$height, not a dialog of $dw x $dh units"
    fi
    echo $((x * width / dw)) $((top + y * width / dw)) $((w * width / dw)) $((h * width / dw))
}
# click_control WINDOW DIALOG_W DIALOG_H X Y W H: clicks the centre of the
# control.
click_control() {
    local window=$1 left top width height
    read -r left top width height < <(control_box "$@")
    xdotool mousemove --window "$window" $((left + width / 2)) $((top + height / 2)) click 1
}
# has_ink WINDOW DIALOG_W DIALOG_H X Y W H: the control shows something
# besides its background.
has_ink() {
    local window=$1 left top width height
    read -r left top width height < <(control_box "$@")
    import -window "$window" -crop "${width}x$height+$left+$top" +repage "$work/ink.png" &&
        [ "$(convert "$work/ink.png" -format '%k' info:)" -gt 1 ]
}
# Controls of the file selection (236 x 169 units) and of the dialogs.
main_click() { click_control "$main" 236 169 "$@"; }
click_count() { main_click 182 31 50 14; }     # ｶｳﾝﾄ実行
click_view() { main_click 182 82 50 14; }      # ﾌｧｲﾙ参照
click_exit() { main_click 182 150 50 14; }     # 終了 (button 112)
click_all() { main_click 9 152 36 14; }        # 全選択
click_none() { main_click 47 152 36 14; }      # 全解除
click_list_space() { main_click 7 140 78 4; }  # below the file list's rows

# Raised too: without a window manager a viewer stays over the main window.
focus() {
    xdotool windowraise "$1"
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

# menu_command LETTER: opens the file menu with Alt+F and, once it is on the
# screen (a window of the program's that was not there before), chooses
# LETTER.
menus() { { xdotool search --onlyvisible --class '^kvo$' 2>/dev/null || true; } | sort; }
menu_shown() { [ -n "$(comm -13 "$work/menus" <(menus))" ]; }
menu_command() {
    focus "$main"
    menus >"$work/menus"
    xdotool key alt+f
    wait_until "the file menu" menu_shown
    xdotool key "$1"
}

# A report's rows and grand total as "NAME TOTAL EXEC COMMENT OTHER" lines,
# the name without its padding or directory.
figures() {
    awk '/^ *[0-9]+ / && NF >= 6 {
             name = ""
             for (i = 2; i <= NF - 4; i++) name = name $i
             sub(/.*\//, "", name)
             print name, $(NF - 3), $(NF - 2), $(NF - 1), $NF
         }
         /^ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ *$/ { print "TOTAL", $1, $2, $3, $4 }'
}

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
clipboard_has_report() { [[ "$(clipboard)" == *$'\n---- '* ]]; }

# count_and_compare HOW FILES KVOCOUNT_OPTIONS...: the results dialog is up;
# copies its report (Escape with the keyboard, "ｸﾘｯﾌﾟ" with the mouse),
# answers the notice, closes the dialog (Enter or "OK") and compares the figures with
# kvocount's on FILES.
count_and_compare() {
    local how=$1 files=$2
    shift 2
    local results notice
    results=$(wait_window "カウント結果")
    # The count starts shortly after the dialog shows and dispatches nothing
    # until it ends: once its running totals show, the keys and clicks that
    # follow are taken after the last file is counted.
    wait_until "the count to run" has_ink "$results" 240 169 65 136 172 9
    shot "results-$how" "$results"
    printf '' | xclip -selection clipboard
    focus "$results"
    if [ "$how" = keyboard ]; then
        xdotool key Escape
    else
        click_control "$results" 240 169 137 150 50 14
    fi
    notice=$(wait_window "結果出力")
    shot "copied-$how" "$notice"
    focus "$notice"
    xdotool key Return
    wait_until "the notice to close" no_window "結果出力"
    wait_until "the report on the clipboard" clipboard_has_report
    clipboard >"$work/report-$how.txt"
    focus "$results"
    if [ "$how" = keyboard ]; then
        xdotool key Return # the default button, OK
    else
        click_control "$results" 240 169 189 150 50 14 # OK
    fi
    wait_until "the results to close" no_window "カウント結果"

    # shellcheck disable=SC2086
    (cd "$work/files" && "$kvocount" "$@" $files) >"$work/expected-$how.txt" ||
        fail "kvocount failed on $files"
    figures <"$work/report-$how.txt" | sort >"$work/got"
    figures <"$work/expected-$how.txt" | sort >"$work/want"
    [ -s "$work/want" ] || fail "no figures in kvocount's report"
    diff -u "$work/want" "$work/got" >&2 ||
        fail "the $how count's report differs from kvocount $* $files"
}

mkdir -p "$shots"
rm -f "$shots"/*.png
# The program keeps its settings beside itself: run a copy in the test's own
# directory, on a copy of the fixtures.
cp "$kvo" "$work/kvo"
mkdir "$work/files"
cp "${fixtures[@]}" "$work/files/"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
display_known() { [ -s "$work/display" ]; }
wait_until "Xvfb to start" display_known
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
# The other tests run offscreen; this one needs the real window.
export QT_QPA_PLATFORM=xcb

(cd "$work/files" && exec "$work/kvo") >"$work/kvo.log" 2>&1 &
app=$!
main=$(wait_window "Kelvano for Windows")
# The lists are filled when the window is shown; wait until it has drawn.
painted() {
    import -window "$main" "$work/probe.png" 2>/dev/null &&
        [ "$(convert "$work/probe.png" -format '%k' info:)" -gt 4 ]
}
wait_until "the main window to be drawn" painted
shot start "$main"

# 1. Keyboard: START.ASM and MAIN.C (first and third by extension), counted
#    from the menu (Alt+F, E).
focus "$main"
click_list_space
xdotool key Home space Down Down space
shot keyboard-selection "$main"
menu_command e
count_and_compare keyboard "START.ASM MAIN.C"

# 2. Mouse: every file, counted with the button.
focus "$main"
click_none
click_all
shot mouse-selection "$main"
click_count
count_and_compare mouse "CALC.PAS MAIN.C MENU.BAS START.ASM"

# 3. The language dialog: lines of only a brace count as other; counted again.
menu_command l
lang=$(wait_window "言語選択")
click_control "$lang" 300 97 107 31 180 12 # '{','}' のみの行は別カウント
shot language "$lang"
click_control "$lang" 300 97 194 78 46 14 # 了解
wait_until "the language dialog to close" no_window "言語選択"
focus "$main"
click_all
click_count
count_and_compare brace "CALC.PAS MAIN.C MENU.BAS START.ASM" --brace

# 4. A viewer on MAIN.C: its caption names the file and its counts.
focus "$main"
click_none
click_list_space
xdotool key Home Down Down space
click_view
lines=$(($(wc -l <"$work/files/MAIN.C") + 1))
caption="MAIN.C( $lines Step, 2 Label )"
viewer=$(wait_window "MAIN\\.C\\( $lines Step, [0-9]+ Label \\)")
[ "$(xdotool getwindowname "$viewer")" = "$caption" ] ||
    fail "viewer caption \"$(xdotool getwindowname "$viewer")\", expected \"$caption\""
shot viewer "$viewer"

# 5. A listed file removed before its viewer opens: the warning, then the
#    empty viewer under the file's listed name.
focus "$main"
click_list_space
xdotool key Home Down Down Down space
rm "$work/files/CALC.PAS"
click_view
warning=$(wait_window "警告")
shot warning "$warning"
focus "$warning"
xdotool key Return
wait_until "the warning to close" no_window "警告"
wait_window "CALC *\\.PAS" >/dev/null

# 6. Two programs writing the settings at once: while a second program
#    writes key after key into kvo.ini, the list font is chosen in the font
#    dialog. Each keeps every key it wrote, through the writes of the exit
#    below too.
writer=${KVO_SETTINGS_WRITER:?KVO_SETTINGS_WRITER names no second program to write the settings}
"$writer" "$work/kvo.ini" WRITER "$work/writer.stop" >"$work/writer.out" 2>&1 &
writer_pid=$!
writing() { grep -q '^k3=k3' "$work/kvo.ini" 2>/dev/null; }
wait_until "the second program to write" writing
focus "$main"
main_click 182 99 50 14 # ﾌｫﾝﾄ変更
fonts=$(wait_window "フォント")
fonts_drawn() {
    import -window "$fonts" "$work/probe.png" 2>/dev/null &&
        [ "$(convert "$work/probe.png" -format '%k' info:)" -gt 4 ]
}
wait_until "the font dialog to be drawn" fonts_drawn
shot font-dialog "$fonts"
focus "$fonts"
xdotool key Return # OK: the list font as it is, its four keys written
wait_until "the font dialog to close" no_window "フォント"
# The dialog closes before its keys are written; on a loaded machine the
# writes may take a while.
font_keys() {
    awk '/^\[/ { in_s = ($0 == "[APPFONT]") }
         in_s && /^(FaceName=.+|(Height|Weight|Italic)=[0-9]+)$/ { n++ }
         END { print n + 0 }' "$work/kvo.ini"
}
font_written() { [ "$(font_keys)" -eq 4 ]; }
wait_until "the list font's four keys to be written" font_written
touch "$work/writer.stop"
wait "$writer_pid" || fail "the second program's writes failed: $(cat "$work/writer.out")"
written=$(cat "$work/writer.out")
[ "$written" -gt 4 ] || fail "the second program wrote only \"$written\" keys"
writer_keys_kept() {
    local kept font
    kept=$(awk '/^\[/ { in_s = ($0 == "[WRITER]") } in_s && /^k[0-9]+=k[0-9]+$/ { n++ }
                END { print n + 0 }' "$work/kvo.ini")
    [ "$kept" -eq "$written" ] || fail "kvo.ini keeps $kept of the second program's $written keys"
    font=$(font_keys)
    [ "$font" -eq 4 ] || fail "kvo.ini keeps $font of the list font's 4 keys"
}
writer_keys_kept

# 7. "終了": the program ends and keeps its settings beside itself.
focus "$main"
click_exit
ended() { ! kill -0 "$app" 2>/dev/null; }
wait_until "kvo to end" ended
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "kvo exited with status $status: $(cat "$work/kvo.log")"
ini="$work/kvo.ini"
[ -f "$ini" ] || fail "no kvo.ini beside the program"
value() { # value SECTION KEY
    awk -v s="[$1]" -v k="$2" '
        /^\[/ { in_s = ($0 == s) }
        in_s && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }' "$ini"
}
expect_value() {
    local got
    got=$(value "$1" "$2")
    [ "$got" = "$3" ] || fail "kvo.ini [$1] $2 is \"$got\", expected \"$3\""
}
# The option chosen in the language dialog, the others as they were.
expect_value OPTION Cpp 1
expect_value OPTION Label 0
expect_value OPTION Define 0
expect_value ASM AsmLang 0
# The first viewer's place, stored when the program closed it.
expect_value POS Attr.W 540
expect_value POS Attr.H 240
for key in Attr.X Attr.Y; do
    [[ "$(value POS "$key")" =~ ^-?[0-9]+$ ]] || fail "kvo.ini [POS] $key is missing"
done
writer_keys_kept
leftovers=$(find "$work" -maxdepth 1 -name '.kvo.ini.*.tmp' | wc -l)
[ "$leftovers" -eq 0 ] || fail "temporary settings files left beside kvo.ini"
# 8. Wayland: the main window under a headless compositor, its client area
#    (inside the decoration the toolkit draws) the same as on X11 but for
#    the keyboard focus' dotted frame.
for program in weston weston-screenshooter; do
    command -v "$program" >/dev/null || fail "$program missing: install weston and qt6-wayland (scripts/setup)"
done
mkdir -p "$work/wayland/files" "$work/runtime"
chmod 700 "$work/runtime"
cp "$kvo" "$work/wayland/kvo"
cp "${fixtures[@]}" "$work/wayland/files/"
(cd "$work/wayland/files" && exec "$work/wayland/kvo") >"$work/kvo.log" 2>&1 &
app=$!
main=$(wait_window "Kelvano for Windows")
wait_until "the X11 window to be drawn" painted
import -window "$main" "$work/x11.png"
kill "$app"
wait "$app" 2>/dev/null || true
app=

printf '[shell]\npanel-position=none\nbackground-color=0xff204060\n' >"$work/weston.ini"
export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=kvo-e2e
# --debug lets weston-screenshooter take the screen.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 \
    --socket="$WAYLAND_DISPLAY" --config="$work/weston.ini" --debug >"$work/weston.log" 2>&1 &
weston=$!
compositor_up() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; }
wait_until "weston to start" compositor_up
(cd "$work/wayland/files" && QT_QPA_PLATFORM=wayland exec "$work/wayland/kvo") >"$work/kvo.log" 2>&1 &
app=$!
# Where the compositor put the decorated window: its client area is found in
# the screenshot trimmed of the background, then compared pixel by pixel.
mkdir "$work/screen"
wayland_shot=$shots/$(printf '%02d' $((step + 1)))-wayland.png
read -r width height < <(convert "$work/x11.png" -format '%w %h\n' info:)
wayland_window_shown() {
    local w h at x y differing
    rm -f "$work/screen"/*.png
    (cd "$work/screen" && weston-screenshooter) >/dev/null 2>&1 || return 1
    cp "$work/screen"/*.png "$wayland_shot"
    convert "$wayland_shot" -trim +repage "$work/wayland.png" 2>/dev/null &&
        read -r w h < <(convert "$work/wayland.png" -format '%w %h\n' info:) &&
        [ "$w" -ge "$width" ] && [ "$h" -ge "$height" ] || return 1
    at=$(compare -metric RMSE -subimage-search "$work/wayland.png" "$work/x11.png" null: 2>&1 |
        sed -n 's/.* @ \([0-9]*\),\([0-9]*\)$/\1 \2/p')
    [ -n "$at" ] || return 1
    read -r x y <<<"$at"
    convert "$work/wayland.png" -crop "${width}x$height+$x+$y" +repage "$work/client.png"
    differing=$(compare -metric AE "$work/client.png" "$work/x11.png" null: 2>&1 || true)
    [ "$differing" -le $((width * height / 200)) ]
}
wait_until "kvo's window on Wayland, as on X11 (see $wayland_shot)" wayland_window_shown
kill -0 "$app" 2>/dev/null || fail "kvo ended on Wayland: $(cat "$work/kvo.log")"
# 8. Under a window manager, with the keyboard alone: Tab, Shift+Tab and the
#    arrow keys reach and set the controls of the file selection, the
#    language dialog and the file-type dialog (a fixed language and an
#    option chosen so, then counted and compared with kvocount); every
#    window the program opens belongs to the window it came from
#    (WM_TRANSIENT_FOR); the help window opens beside its owner and closes
#    with Escape.
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
app=
step=$((step + 1)) # the Wayland screenshot's number
for program in openbox xprop xwininfo; do
    command -v "$program" >/dev/null || fail "$program missing: install openbox and x11-utils (scripts/setup)"
done
openbox --sm-disable >"$work/openbox.log" 2>&1 &
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until "openbox to start" window_manager_up
(cd "$work/files" && exec env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$work/kvo") >"$work/kvo.log" 2>&1 &
app=$!
main=$(wait_window "Kelvano for Windows")
wait_until "the main window to be drawn" painted
# keys WINDOW KEY...: presses the keys in the window, made active first.
keys() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" 2>/dev/null || focus "$window"
    xdotool key --delay 60 "$@"
}
owner_of() { # the window WM_TRANSIENT_FOR names, in decimal; empty if none
    local id
    id=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
    [ -n "$id" ] && echo $((id))
}
expect_owned() { # expect_owned WINDOW OWNER WHAT
    local owner
    owner=$(owner_of "$1")
    [ "$owner" = "$2" ] || fail "$3 is not transient for its owner (WM_TRANSIENT_FOR: ${owner:-none})"
}
# The window's frame on the screen: "LEFT TOP RIGHT BOTTOM".
frame_of() {
    xwininfo -id "$1" -frame 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, x + w, y + h }'
}

# The file selection starts on the file list: Shift+Tab twice is "全選択".
keys "$main" shift+Tab shift+Tab space
shot keys-all-selected "$main"
# On to "言語選択" (全解除, the lists, ｶｳﾝﾄ実行, 言語選択).
keys "$main" Tab Tab Tab Tab Tab
shot keys-language-button "$main"
keys "$main" Return
lang=$(wait_window "言語選択")
expect_owned "$lang" "$main" "the language dialog"
shot keys-language-start "$lang"
# Tab lands on the checked language, the arrows move through the five in
# their order on screen: assembly is four steps up from "拡張子自動判別".
keys "$lang" Tab
shot keys-language-checked "$lang"
keys "$lang" Up Up Up Up
shot keys-language-assembly "$lang"
# Lines of a label alone are not counted: past "ｷｬﾝｾﾙ", the disabled box and
# the brace option, set with Space.
keys "$lang" Tab Tab Tab space
shot keys-language-label "$lang"
# Back to "了解" (the brace option, ｷｬﾝｾﾙ, the languages, 了解) and take the
# choice.
keys "$lang" shift+Tab shift+Tab shift+Tab shift+Tab
shot keys-language-agree "$lang"
keys "$lang" Return
wait_until "the language dialog to close" no_window "言語選択"
# "ｶｳﾝﾄ実行" is one Shift+Tab before "言語選択".
keys "$main" shift+Tab
shot keys-count-button "$main"
keys "$main" Return
results=$(wait_window "カウント結果")
expect_owned "$results" "$main" "the results dialog"
count_and_compare keyboard "MAIN.C MENU.BAS START.ASM" --lang=asm --label --brace

# The file-type dialog: "ﾌｧｲﾙ種別" is two Tabs after "ｶｳﾝﾄ実行".
keys "$main" Tab Tab Return
types=$(wait_window "ファイル種別")
expect_owned "$types" "$main" "the file-type dialog"
shot keys-file-types-start "$types"
# A field reached with Tab has its text selected: typing replaces it.
keys "$types" Tab a s x
shot keys-file-types-typed "$types"
keys "$types" Tab Tab Tab Tab Tab Tab
shot keys-file-types-next-row "$types"
keys "$types" Escape
wait_until "the file-type dialog to close" no_window "ファイル種別"

# The help window: "ヘルプ" is three Tabs on; beside the main window, and
# gone with Escape.
keys "$main" Tab Tab Tab Return
help=$(wait_window "Kelvano for Windows ヘルプ")
expect_owned "$help" "$main" "the help window"
# The window manager may map it where it likes before the program moves it.
help_beside_main() {
    read -r ml mt mr mb < <(frame_of "$main")
    read -r hl ht hr hb < <(frame_of "$help")
    [ "$hr" -le "$ml" ] || [ "$hl" -ge "$mr" ]
}
deadline=$((SECONDS + 20))
until help_beside_main; do
    [ "$SECONDS" -lt "$deadline" ] ||
        fail "the help window ($hl,$ht)-($hr,$hb) lies over the main window ($ml,$mt)-($mr,$mb)"
    sleep 0.05
done
shot keys-help
keys "$help" Escape
wait_until "Escape to close the help window" no_window "Kelvano for Windows ヘルプ"

# The about box, one Tab after "ヘルプ".
keys "$main" Tab Return
about=$(wait_window "kvo プログラムについて")
expect_owned "$about" "$main" "the about box"
keys "$about" Return
wait_until "the about box to close" no_window "kvo プログラムについて"

# The viewers of the three files, and one viewer's label list.
menu_command v
viewer=$(wait_window "MAIN\\.C\\( .* \\)")
expect_owned "$viewer" "$main" "a viewer frame"
keys "$viewer" alt+s l
labels=$(wait_window "ラベルリスト")
expect_owned "$labels" "$viewer" "the label list"
shot keys-label-list
keys "$labels" Escape
# With nothing selected (the viewers took the selection), a count is a
# notice of the main window's.
menu_command e
notice=$(wait_window "注意")
expect_owned "$notice" "$main" "the notice"
shot keys-notice "$notice"
keys "$notice" Return
wait_until "the notice to close" no_window "注意"
[ ! -s "$work/kvo.log" ] || fail "kvo wrote to standard error: $(cat "$work/kvo.log")"
echo "kvo-end-to-end: with the keyboard alone under openbox, the dialogs set and counted as kvocount counts; every window transient for its owner"
echo "kvo-end-to-end: counts match kvocount, viewer \"$caption\", settings kept, the window on Wayland as on X11; shots in $shots"
