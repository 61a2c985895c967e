# bash completion for tesselux-pos, the Tesse-Lux position tool       -*- shell-script -*-
# Installed as share/bash-completion/completions/tesselux-pos, where bash-completion
# loads it the first time the command is completed.

_tesselux_pos() {
    local cur prev words cword split
    _init_completion -s || return

    local commands="new scramble check show apply solve render help"
    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    local command=${words[1]} options
    case $command in
        new) options="" ;;
        scramble) options="--seed --moves" ;;
        check) options="--distance --threads" ;;
        show) options="--colour" ;;
        apply) options="-o" ;;
        solve) options="--time --max --threads --optimal" ;;
        render) options="-o --size --icon --in-place" ;;
        help | --help | -h)
            ((cword == 2)) && COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            return
            ;;
        *) return ;;
    esac

    # The value of an option.
    case $prev in
        --colour)
            COMPREPLY=($(compgen -W "auto always never" -- "$cur"))
            return
            ;;
        -o)
            if [[ $command == render ]]; then _filedir png; else _filedir; fi
            return
            ;;
        --seed | --moves | --size | --time | --max | --threads) return ;;  # numbers
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
        return
    fi

    # Which positional argument this is: the words after the command that are neither
    # options nor an option's value.
    local i n=0
    for ((i = 2; i < cword; i++)); do
        case ${words[i]} in
            -o | --colour | --seed | --moves | --size | --time | --max | --threads) ((i++)) ;;
            -*) ;;
            *) ((n++)) ;;
        esac
    done
    # The first is a position file, whatever its name (the game adds no extension);
    # apply's second is its moves, which are not files.
    ((n == 0)) && _filedir
}
complete -F _tesselux_pos tesselux-pos
