#!/usr/bin/env bash
# usage: copy-tree.sh SOURCE DEST
#
# Copies the work tree in SOURCE to DEST, which must exist: the files git
# tracks there and the new ones it does not ignore, as they are now, and
# nothing that a build left. On a clean checkout it is a fresh clone of the
# same commit, without its history.

source=$1 dest=$2

cd "$source" || exit 1
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null --no-recursion -T - -cf - | tar -xf - -C "$dest"
