#!/usr/bin/env bash
# make run builds the two programs it may start and nothing else; make bench
# builds the benchmarks too. Each target's own commands configure a scratch
# build directory, and the build step only says what it would build.
set -euo pipefail
source_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$source_dir"

# The files the build of a make target would write, one a line: its
# configure runs, its build only lists the commands of the targets it names.
planned() {
    env -u MAKEFLAGS -u MFLAGS make -s -n "$1" NATIVE_BUILD="$tmp/$1" |
        sed -e '/scripts\/\(setup\|run\|bench\)/d' \
            -e 's/^cmake --build \([^ ]*\) -j [0-9]*\( --target\)\{0,1\}\(.*\)$/ninja -C \1 -t commands\3/' |
        bash | grep -o ' -o [^ ]*' | cut -c5-
}

fail=0
run=$(planned native)
for built in app/kvo cli/kvocount; do
    grep -qx "$built" <<<"$run" || { echo "make run does not build $built" >&2; fail=1; }
done
if grep -E '^(bench|tests)/' <<<"$run" >&2; then
    echo "make run builds the above as well" >&2
    fail=1
fi
grep -q '^bench/' <<<"$(planned bench)" || { echo "make bench builds no benchmark" >&2; fail=1; }
exit $fail
