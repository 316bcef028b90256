#!/bin/sh
# usage: check-document.sh DOCUMENT EMULATOR PROGRAM
#
# Passes if the copy of the report in DOCUMENT is what PROGRAM writes, line
# for line, and no line of the copy is 80 columns or wider. The copy is the
# block that a line "Line written ... Format ..." heads (in Czech,
# "Vypsaný řádek ... Formát ..."): the 23 lines after it, less the
# heading's indent, hold the report's lines in their first 35 columns.
# DOCUMENT is read as a reader sees it: a manual page (*.1 or *.1.gz) as man
# lays it out on a terminal of 80 columns, a text file less its carriage
# returns; a column is a character, in UTF-8 where the document has letters
# outside ASCII. EMULATOR (a CMake list, or "") runs the program.

document=$1 emulator=$2 program=$3

. "$(dirname "$0")/english.sh"
read_as_utf8 "$document"

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT

case $document in
*.1 | *.1.gz)
    command -v man >/dev/null || { echo "SKIPPED: man is not installed"; exit 77; }
    MANWIDTH=80 man -l "$document" | col -b -x >"$dir/document" ;;
*)
    tr -d '\r' <"$document" >"$dir/document" ;;
esac

if [ -n "$emulator" ]; then
    (set -f; IFS=';'; exec $emulator "$program") 
else
    "$program"
fi | tr -d '\r' >"$dir/report"

# Byte by byte: a character of UTF-8 is one byte that does not continue
# another (10xxxxxx).
LC_ALL=C awk -v copy="$dir/copy" -v wide="$dir/wide" '
    function columns(text) { gsub(/[\200-\277]/, "", text); return length(text) }
    !found && match($0, /^ *(Line written +Format|Vypsaný řádek +Formát)/) {
        found = 1; match($0, /[^ ]/); indent = RSTART - 1; rows = 23; print >wide; next
    }
    found && rows > 0 {
        rows--
        if (columns($0) >= 80) print >wide
        line = substr($0, indent + 1, 35)
        sub(/ +$/, "", line)
        print line >copy
    }' "$dir/document"

if [ ! -s "$dir/copy" ]; then
    echo "FAIL: $document: no block headed \"Line written ... Format\" or \"Vypsaný řádek ... Formát\""
    exit 1
fi
failed=0
if ! cmp -s "$dir/report" "$dir/copy"; then
    echo "FAIL: $document: its copy of the report is not what the program writes (< program, > copy):"
    diff "$dir/report" "$dir/copy"
    failed=1
fi
if [ "$(wc -l <"$dir/wide")" -gt 1 ]; then
    echo "FAIL: $document: these lines of the copy are 80 columns or wider:"
    tail -n +2 "$dir/wide"
    failed=1
fi
exit "$failed"
