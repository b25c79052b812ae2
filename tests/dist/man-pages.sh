#!/usr/bin/env bash
# man-pages.sh KVOCOUNT KVO_PAGE KVOCOUNT_PAGE: both manual pages render
# without a warning and have their sections; kvocount's page lists exactly
# the options of kvocount's usage line and help, and the values of each
# option that takes one of a list.
set -uo pipefail
kvocount=$1
pages=("$2" "$3")
failed=0
fail() {
    echo "man-pages: $*" >&2
    failed=1
}
# The pages hold Japanese text: rendered, as a reader sees them, in UTF-8.
export LC_ALL=C.UTF-8 MANWIDTH=80
render() { MANWIDTH=200 man -l "$1" 2>/dev/null; }

for page in "${pages[@]}"; do
    warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'FILE TYPES' 'SETTINGS FILE' 'EXIT STATUS' EXAMPLES; do
        render "$page" | grep -qx "$section" || fail "$page has no section $section"
    done
done

# Option names, sorted, one a line.
names() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
help=$("$kvocount" --help)
usage=$(sed -n '/^usage:/,/^$/p' <<<"$help" | names)
listed=$(grep -E '^ +--[a-z]' <<<"$help" | names)
documented=$(render "${pages[1]}" | sed -n '/^OPTIONS/,/^[A-Z]/p' | grep -E '^ {7}--[a-z]' | names)
[ -n "$usage" ] || fail "no options in the usage of kvocount --help"
diff <(echo "$usage") <(echo "$listed") >/dev/null ||
    fail "the usage line and the option list of kvocount --help differ:
$(diff <(echo "$usage") <(echo "$listed"))"
diff <(echo "$usage") <(echo "$documented") >/dev/null ||
    fail "the options of kvocount --help (<) and of its manual page (>) differ:
$(diff <(echo "$usage") <(echo "$documented"))"

# The value lists of the usage line ("--format=report|json|csv"): each value
# is in the page's entry of its option. The languages are kvocount's own
# table, listed by kvocount itself.
while IFS='=' read -r option values; do
    [ "$option" = --lang ] && continue
    entry=$(render "${pages[1]}" | sed -n "/^ \{7\}$option\b/,/^ \{7\}--[a-z]/p")
    for value in ${values//|/ }; do
        grep -qw -- "$value" <<<"$entry" || fail "the manual page does not name $option=$value"
    done
done < <(sed -n '/^usage:/,/^$/p' <<<"$help" | grep -oE -- '--[a-z][a-z-]*=[^] ]*\|[^] ]*')
exit $failed
