#!/usr/bin/env bash
# install-layout.sh BUILD VERSION: installs the build under a prefix of its
# own and, as a package build does, under /usr below DESTDIR; checks that
# every file lands where the desktop, man and bash-completion look for it,
# that the desktop entry names the installed program and an icon that is
# there, and that the installed programs give the version.
set -uo pipefail
build=$1
version=$2
# Where kvocount's module goes below the prefix, as the build was configured.
moduledir=$(sed -n 's/^KVO_EXTENSION_DIR:PATH=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "install-layout: $*" >&2
    failed=1
}

# The width and height of a PNG file, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", ($3 * 256 + $4), ($7 * 256 + $8) }'; }
entry_value() { sed -n "s/^$1=//p" "$2"; }

# check ROOT PREFIX ICON: the files under ROOT, installed for PREFIX; ICON
# is what the desktop entry's Icon should say.
check() {
    local root=$1 prefix=$2 icon=$3 file
    for file in bin/kvo bin/kvocount; do
        [ -x "$root$prefix/$file" ] || fail "$prefix/$file is not installed"
    done
    for file in share/man/man1/kvo.1.gz share/man/man1/kvocount.1.gz \
        share/bash-completion/completions/kvocount share/doc/kvo/copyright \
        share/doc/kvo/changelog.gz share/icons/hicolor/scalable/apps/kvo.svg; do
        [ -s "$root$prefix/$file" ] || fail "$prefix/$file is not installed"
    done
    for size in 32 48; do
        file=$root$prefix/share/icons/hicolor/${size}x$size/apps/kvo.png
        [ "$(png_size "$file")" = "${size}x$size" ] ||
            fail "$file is $(png_size "$file"), not ${size}x$size"
    done
    local desktop=$root$prefix/share/applications/kvo.desktop
    [ "$(entry_value Exec "$desktop")" = "\"$prefix/bin/kvo\"" ] ||
        fail "$desktop runs $(entry_value Exec "$desktop"), not $prefix/bin/kvo"
    [ "$(entry_value Icon "$desktop")" = "$icon" ] ||
        fail "$desktop has the icon $(entry_value Icon "$desktop"), not $icon"
    [ "$("$root$prefix/bin/kvocount" --version)" = "kvocount $version" ] ||
        fail "$prefix/bin/kvocount --version: $("$root$prefix/bin/kvocount" --version)"
    # Its module, which a comparison needs, found from where it is installed.
    [ -s "$root$prefix/$moduledir/kvocount-ext.so" ] || fail "$prefix/$moduledir/kvocount-ext.so is not installed"
    printf 'int a;\n' >"$work/old.c"
    printf 'int a;\nint b;\n' >"$work/new.c"
    "$root$prefix/bin/kvocount" --diff --format=csv "$work/old.c" "$work/new.c" >"$work/diff.csv" ||
        fail "$prefix/bin/kvocount --diff fails"
    # No display: the version needs none.
    [ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root$prefix/bin/kvo" --version)" = \
        "Kelvano for Windows Version $version" ] || fail "$prefix/bin/kvo --version fails without a display"
    # Nothing of the tests or the build's tools.
    local extra
    extra=$(find "$root$prefix/bin" -type f ! -name kvo ! -name kvocount)
    [ -z "$extra" ] || fail "installed beside the programs: $extra"
}

# A prefix of the user's: the entry gives the icon by its path.
prefix=$work/home/kvo
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install --prefix $prefix failed"
check "" "$prefix" "$prefix/share/icons/hicolor/scalable/apps/kvo.svg"

# /usr, staged below DESTDIR as a package is built: the icon by its name,
# which the desktop finds in its icon theme.
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null || fail "DESTDIR install failed"
check "$work/stage" /usr kvo
exit $failed
