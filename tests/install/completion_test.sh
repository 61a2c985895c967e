#!/usr/bin/env bash
# tesselux-pos's bash completion as bash-completion finds it in an installed tree: loaded
# by its loader from SHARE/bash-completion/completions, then asked for each line of the
# table below, in a folder that holds a position, a picture, a text and a sub-folder.
#
# Then each command's options as completed against those its own --help names.
#
# usage: completion_test.sh SHARE TOOL (the installed tree's share folder and tesselux-pos)
set -euo pipefail
share=$(cd "$1" && pwd)
tool=$2
. "$(dirname "$0")/../support/session.sh"
[ -f /usr/share/bash-completion/bash_completion ] || fail "bash-completion is not installed"
start_session tesselux-completion
cd "$work"
touch game.pos shot.png notes.txt
mkdir folder

# The words bash offers for a command line that ends where the cursor is.
offered() {  # line
  XDG_DATA_DIRS=$share bash --norc --noprofile -c '
    . /usr/share/bash-completion/bash_completion
    __load_completion tesselux-pos || { echo "no completion found" >&2; exit 1; }
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    # Bash breaks words at "=" too: --colour=a is three words.
    read -r -a COMP_WORDS <<<"${COMP_LINE//=/ = }"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    $(complete -p tesselux-pos | sed "s/.*-F \([^ ]*\) .*/\1/") tesselux-pos "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " " | sed "s/ $//"
  ' bash "$1"
}

# line | the words offered, sorted
cases=(
  "tesselux-pos |--help --version apply check help new render scramble show solve"
  "tesselux-pos s|scramble show solve"
  "tesselux-pos help |apply check help new render scramble show solve"
  "tesselux-pos show |folder game.pos notes.txt shot.png"
  "tesselux-pos show g|game.pos"
  "tesselux-pos show game.pos --|--colour --help"
  "tesselux-pos show game.pos --colour |always auto never"
  "tesselux-pos show game.pos --colour=a|always auto"
  "tesselux-pos scramble game.pos --|--help --moves --seed"
  "tesselux-pos scramble game.pos --seed |"
  "tesselux-pos check game.pos --|--distance --help --threads"
  "tesselux-pos solve game.pos --|--help --max --optimal --threads --time"
  "tesselux-pos solve game.pos --threads |"
  "tesselux-pos render game.pos --|--help --icon --in-place --size"
  "tesselux-pos render game.pos -o |folder shot.png"
  "tesselux-pos render game.pos -o shot.png --size 256 |"
  "tesselux-pos apply game.pos |"
  "tesselux-pos apply game.pos R2 -o |folder game.pos notes.txt shot.png"
  "tesselux-pos apply -o out g|game.pos"
)
for case in "${cases[@]}"; do
  line=${case%%|*}
  want=${case#*|}
  got=$(offered "$line")
  [ "$got" = "$want" ] || fail "'$line' offers '$got', not '$want'"
done
echo "ok: bash-completion loads tesselux-pos's completion from $share; ${#cases[@]} lines complete as expected"

# The options that the usage line of each command names are the ones completed.
for command in new scramble check show apply solve render; do
  named=$("$tool" "$command" --help | head -n 1 | { grep -oE -- '[[ ]-{1,2}[a-z][a-z-]*' || true; } | cut -c2- |
    LC_ALL=C sort -u | tr "\n" " " | sed "s/ $//")
  got=$(offered "tesselux-pos $command game.pos -" | tr " " "\n" | { grep -vx -- --help || true; } |
    LC_ALL=C sort | tr "\n" " " | sed "s/ $//")
  [ "$got" = "$named" ] || fail "$command completes '$got', its --help names '$named'"
done
echo "ok: each command completes the options its --help names"
