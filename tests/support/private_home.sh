#!/usr/bin/env bash
# Runs a command with the sanitizers' options that the test command sets, as from a clone
# in a home folder of mode 0700: the suppression files they name lie in such a folder.
# What the command runs as another user must still find what it reads.
#
# usage: private_home.sh SOURCE-DIR COMMAND...
set -euo pipefail
source=$1
shift
. "$source/tests/support/session.sh"
start_session tesselux-private-home
home=$work
chmod 700 "$home"
mkdir -p "$home/clone/tests"
cp "$source"/tests/*.supp "$home/clone/tests/"
. "$source/scripts/sanitizer_options.sh"
sanitizer_options "$home/clone"
"$@"
