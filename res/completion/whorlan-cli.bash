# bash completion for whorlan-cli                          -*- shell-script -*-
#
# The commands, options and choices are read from the program's own --help
# (and each command's --help), so they always match the installed program.

# Prints "NAMES<TAB>VALUE" for every option in the help of command $2 (or of
# the program itself when $2 is empty) of program $1; VALUE is empty for an
# option that takes no value.
_whorlan_cli_options()
{
    local line names rest
    while IFS= read -r line; do
        [[ $line =~ ^\ \ (-[^ ]+)(\ [^ ].*)? ]] || continue
        names=${BASH_REMATCH[1]}
        rest=${BASH_REMATCH[2]# }
        # The value's description ends where two blanks start the option's,
        # or where the options it needs or excludes are listed.
        rest=${rest%%  *}
        rest=${rest%%Needs: *}
        rest=${rest%%Excludes: *}
        printf '%s\t%s\n' "${names//,/ }" "${rest% }"
    done < <("$1" ${2:+"$2"} --help 2>/dev/null)
}

_whorlan_cli()
{
    local cur prev words cword
    _init_completion || return

    local i command=
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} != -* ]]; then
            command=${words[i]}
            break
        fi
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            local commands
            commands=$("${words[0]}" --help 2>/dev/null |
                sed -n '/^Subcommands:/,/^[^ ]/ s/^  \([a-z][a-z0-9-]*\) .*/\1/p')
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    local names value all=
    while IFS=$'\t' read -r names value; do
        all+=" $names"
        [[ " $names " == *" $prev "* && -n $value ]] || continue
        # $prev takes a value: its choices, a file name, or nothing to offer.
        if [[ $value =~ \{([^}]*)\} ]]; then
            COMPREPLY=($(compgen -W "${BASH_REMATCH[1]//,/ }" -- "$cur"))
        elif [[ " $names " == *" --output "* || $value == *FILE* ]]; then
            _filedir
        fi
        return
    done < <(_whorlan_cli_options "${words[0]}" "$command")

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$all" -- "$cur"))
    elif "${words[0]}" "$command" --help 2>/dev/null | grep -q '^Positionals:'; then
        # The command's operand (detect's photograph) is a file.
        _filedir
    elif [[ -z $cur ]]; then
        COMPREPLY=($(compgen -W "$all" -- "$cur"))
    fi
} &&
    complete -F _whorlan_cli whorlan-cli

# ex: filetype=sh
