# bash completion for kvocount. The options and their values are read from
# the kvocount being completed, so they are always its own: the options and
# the value lists ("--format=report|json|csv") from its usage text, the
# languages from "kvocount --languages" when it knows that option.

# The usage text's options, one a line: "--brace", "--lang=auto|asm|...",
# "--settings=FILE".
_kvocount_usage() {
    "$1" --help 2>/dev/null | sed -n '/^usage:/,/^$/p' | grep -oE -- '--[a-z][a-z-]*(=[^] ]*)?'
}

# The values of option $2 in the usage text ("--format=report|json|csv"),
# one a line; none for a placeholder ("--jobs=N").
_kvocount_values() {
    _kvocount_usage "$1" | sed -n "s/^$2=\(.*|.*\)$/\1/p" | tr '|' '\n'
}

# The language names, the first word of each line of "kvocount --languages";
# without that option, the usage text's list.
_kvocount_languages() {
    local names
    names=$("$1" --languages 2>/dev/null | awk 'NF { print $1 }')
    if [[ -n $names ]]; then
        printf '%s\n' auto "$names"
    else
        _kvocount_values "$1" --lang
    fi
}

_kvocount() {
    # shellcheck disable=SC2034 # words and cword are set by _init_completion
    local cur prev words cword split
    _init_completion -s || return

    if [[ $split == true ]]; then
        local values
        case $prev in
        --lang) values=$(_kvocount_languages "$1") ;;
        *)
            case $(_kvocount_usage "$1" | sed -n "s/^$prev=//p") in
            FILE | DIR)
                _filedir
                return
                ;;
            esac
            values=$(_kvocount_values "$1" "$prev")
            ;;
        esac
        mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
        return
    fi

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_kvocount_usage "$1" | sed 's/=.*/=/')" -- "$cur")
        [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace
        return
    fi
    _filedir
} &&
    complete -F _kvocount kvocount
