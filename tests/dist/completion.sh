#!/usr/bin/env bash
# completion.sh COMPLETION KVOCOUNT: completes command lines with the
# completion of kvocount as bash does on TAB (words split at "=" as bash
# splits them) and checks the candidates offered.
set -uo pipefail
completion=$1
kvocount=$(realpath "$2")
helpers=/usr/share/bash-completion/bash_completion
[ -f "$helpers" ] || { echo "completion: $helpers missing: install the Debian package bash-completion" >&2; exit 1; }
# shellcheck source=/dev/null
source "$helpers"
# shellcheck source=/dev/null
source "$completion"
# Outside a real TAB there is no completion to set options on.
# shellcheck disable=SC2317 # called by the completion
compopt() { :; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch main.c menu.bas kvo.ini
mkdir src

# A kvocount that lists its languages: the names are the first word of each
# line.
cat >with-languages <<SCRIPT
#!/bin/sh
if [ "\$1" = --languages ]; then printf 'ada      Ada\nasm      assembly\n\nzig   Zig\n'; exit 0; fi
exec "$kvocount" "\$@"
SCRIPT
chmod +x with-languages

# complete LINE: the candidates for the last word of LINE, sorted, one line.
complete_line() {
    local line=$1 word
    COMP_WORDS=()
    for word in $line; do
        if [[ $word == --*=* ]]; then
            COMP_WORDS+=("${word%%=*}" "=" "${word#*=}")
            [[ -z ${word#*=} ]] && unset 'COMP_WORDS[-1]'
        else
            COMP_WORDS+=("$word")
        fi
    done
    [[ $line == *" " || $line == *= ]] && COMP_WORDS+=("")
    [[ ${COMP_WORDS[0]} == kvocount ]] && COMP_WORDS[0]=$kvocount
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[0]} ${line#* }"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _kvocount "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failed=0
# LINE | what is offered ("..." at the end: at least these)
while IFS='|' read -r line want; do
    [[ -z $line || $line == \#* ]] && continue
    line=${line%"${line##*[! ]}"}
    want=${want# }
    got=$(complete_line "$line")
    if [[ $want == *" ..." ]]; then
        for w in ${want% ...}; do
            [[ " $got " == *" $w "* ]] || { echo "completion: \"$line\" offers \"$got\", without $w" >&2; failed=1; }
        done
    elif [[ $got != "$want" ]]; then
        echo "completion: \"$line\" offers \"$got\", expected \"$want\"" >&2
        failed=1
    fi
done <<'CASES'
kvocount --la            | --label --lang= --languages
kvocount --fo            | --follow-links --format=
kvocount --no-           | --no-ignore --no-progress
kvocount --format=       | csv json report xlsx
kvocount --format=j      | json
kvocount --lang=         | asm auto basic cpp pascal python rust ...
kvocount --lang=pas      | pascal
kvocount --brace --lang=cp | cpp
kvocount --sort=e        | executable
kvocount --dialect=      | 0 1 2 68x00 80x86 H8
kvocount --jobs=         |
kvocount --settings=k    | kvo.ini
kvocount m               | main.c menu.bas
kvocount --all s         | src
kvocount --brace         | --brace
./with-languages --lang= | ada asm auto zig
./with-languages --lang=a | ada asm auto
CASES
exit $failed
