#!/bin/sh
# usage: check-document.sh DOCUMENT EDIT SOURCE EMULATOR PROGRAM
#
# Passes if the copy of the report's table in DOCUMENT says what the
# program does, column by column: each line written is the line that
# PROGRAM writes, and the format and the values beside it are those of the
# call in SOURCE (src/main.cpp) that writes it; and no line of the copy is
# 80 columns or wider. The copy is the block that a line "Line written ...
# Format ..." heads (in Czech, "Vypsaný řádek ... Formát ..."): the 23 lines
# after it, less the heading's indent, hold the report's lines in their
# first 35 columns, then the format (words apart by one space), and the
# value under the heading's third word; a line with more values than one
# has them on a row of its own below it, from the 37th column. A failure names EDIT, the file
# that a contributor edits to mend DOCUMENT (which may be made from it).
#
# DOCUMENT is read as a reader sees it: a manual page (*.1 or *.1.gz) as
# man lays it out on a terminal of 80 columns, a text file less its
# carriage returns; a column is a character, in UTF-8 where the document
# has letters outside ASCII. EMULATOR (a CMake list, or "") runs the
# program.

document=$1 edit=$2 source=$3 emulator=$4 program=$5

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

# The format and the values of each line, as SOURCE writes it: a printf's
# format less its line feed, and its arguments; a puts writes an empty line
# (its text begins with a line feed) and its text.
LC_ALL=C awk '
    /^[ \t]*printf\("/ {
        line = $0
        sub(/^[ \t]*printf\("/, "", line)
        format = line; sub(/\\n", .*/, "", format)
        values = line; sub(/^[^"]*", /, "", values); sub(/\);.*/, "", values)
        print format "  " values
    }
    /^[ \t]*puts\("\\n/ { print "puts  "; print "puts  " }' "$source" >"$dir/source"

# Byte by byte: a character of UTF-8 is one byte that does not continue
# another (10xxxxxx).
LC_ALL=C awk -v copy="$dir/copy" -v columns="$dir/columns" -v wide="$dir/wide" '
    function width(text) { gsub(/[\200-\277]/, "", text); return length(text) }
    !found && match($0, /^ *(Line written +Format|Vypsaný řádek +Formát)/) {
        found = 1; match($0, /[^ ]/); indent = RSTART - 1; rows = 23; print >wide
        # The columns where the heading'\''s words begin, after the 35th:
        # the format, the value and the note.
        heading = substr($0, indent + 1); n = 0; at = 0
        for (i = 1; i <= length(heading); i++) {
            c = substr(heading, i, 1)
            if (c ~ /[\200-\277]/) continue
            at++
            if (c != " " && previous == " " && at > 35) start[++n] = at
            previous = c
        }
        value = start[2]; note = start[3]
        next
    }
    found && (rows > 0 || continued($0)) {
        if (width($0) >= 80) print >wide
        row = substr($0, indent + 1)
        # A row whose first 36 columns are blank holds the values of the
        # line above it, whose format has more than one.
        if (continued($0)) {
            got[n_rows] = substr(row, 37)
            next
        }
        rows--
        line = substr(row, 1, 35)
        sub(/ +$/, "", line)
        print line >copy
        rest = substr(row, 36)
        format = rest; sub(/^ +/, "", format)
        match(format, /^[^ ]+( [^ ]+)*/); format = substr(format, 1, RLENGTH)
        formats[++n_rows] = format
        # The value stands under its heading, where the format has ended.
        got[n_rows] = ""
        if (index(rest, format) + length(format) + 35 < value) {
            got[n_rows] = substr(row, value, note - value); gsub(/^ +| +$/, "", got[n_rows])
        }
    }
    function continued(text) {
        return substr(text, indent + 1, 36) ~ /^ *$/ && substr(text, indent + 37, 1) ~ /[^ ]/
    }
    END { for (i = 1; i <= n_rows; i++) print formats[i] "  " got[i] >columns }' "$dir/document"

if [ ! -s "$dir/copy" ]; then
    echo "FAIL: $document: no block headed \"Line written ... Format\" or \"Vypsaný řádek ... Formát\" (edit $edit)"
    exit 1
fi
failed=0
# Fails, saying $4, where the copy's $3 (got) is not file $1 (expected,
# from $2).
compare() {
    cmp -s "$1" "$3" && return
    echo "FAIL: $4: edit $edit"
    diff -u -L "expected: $2" -L "got: the copy in $document" "$1" "$3" | cat -v
    failed=1
}
compare "$dir/report" "what the program writes" "$dir/copy" \
    "the lines of $document's table are not what the program writes"
compare "$dir/source" "the formats and values of $source's printf and puts calls" "$dir/columns" \
    "the Format and Value columns of $document's table are not $source's"
if [ "$(wc -l <"$dir/wide")" -gt 1 ]; then
    echo "FAIL: $document: these lines of the copy are 80 columns or wider (edit $edit):"
    tail -n +2 "$dir/wide"
    failed=1
fi
exit "$failed"
