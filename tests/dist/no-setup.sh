#!/usr/bin/env bash
# no-setup.sh SOURCE: only make setup, make test and make run install
# Debian packages (they run scripts/setup); building, installing and
# packaging never do. A configure without the tests and benchmarks looks for
# neither GoogleTest nor Google Benchmark.
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "no-setup: $*" >&2
    failed=1
}

# TARGET | sets up (yes/no), from what make would run
while IFS='|' read -r target want; do
    target=${target// /}
    want=${want// /}
    got=no
    commands=$(make -n -C "$source" --no-print-directory "$target" BUILD="$work/build" 2>&1)
    grep -q 'scripts/setup' <<<"$commands" && got=yes
    [ "$got" = "$want" ] || fail "make $target sets up: $got, expected $want"
done <<'CASES'
setup     | yes
test      | yes
run       | yes
configure | no
build     | no
all       | no
check     | no
asan      | no
fuzz      | no
install   | no
package   | no
CASES

# configure NAME ARGUMENTS...: configures a build of its own with them.
configure() {
    local name=$1
    shift
    cmake -S "$source" -B "$work/$name" "$@" >"$work/$name.log" 2>&1 ||
        fail "configure $name ($*) fails:
$(tail -n 20 "$work/$name.log")"
}
# The benchmarks only when asked for; GoogleTest only with the tests.
configure default -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
configure no-tests -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
exit $failed
