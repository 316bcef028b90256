#!/bin/sh
# usage: check-document.sh DOCUMENT EDIT SOURCE EMULATOR PROGRAM
#
# Passes if the copy of the report's table in DOCUMENT says what the
# program does, column by column: each line written is the line that
# PROGRAM writes, and the format and the values beside it are those of the
# call in SOURCE (src/main.cpp) that writes it; and no row of the copy is
# 80 columns or wider. The copy is the block that a line "Line written ...
# Format ..." heads (in Czech, "Vypsaný řádek ... Formát ..."): the rows
# after it, laid out as doc/conversions.awk reads them. A failure names
# EDIT, the file that a contributor edits to mend DOCUMENT (which may be
# made from it).
#
# DOCUMENT is read as a reader sees it: a manual page (*.1 or *.1.gz) as
# man lays it out on a terminal of 80 columns, a text file less its
# carriage returns; a column is a character, in UTF-8 where the document
# has letters outside ASCII. EMULATOR (a CMake list, or "") runs the
# program.

document=$1 edit=$2 source=$3 emulator=$4 program=$5

. "$(dirname "$0")/../lib/english.sh"
read_as_utf8 "$document"

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT

case $document in
*.1 | *.1.gz)
    command -v man >/dev/null || skip_ "man is not installed"
    MANWIDTH=80 man -l "$document" | col -b -x >"$dir/document" ;;
*)
    tr -d '\r' <"$document" >"$dir/document" ;;
esac

emulate "$program" | tr -d '\r' >"$dir/report"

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

# The copy's table, as doc/conversions.awk reads the layout.
LC_ALL=C awk -f "$(dirname "$0")/../../doc/conversions.awk" "$dir/document" >"$dir/table"
cut -f 1 "$dir/table" >"$dir/copy"
awk -F '\t' '{ print $2 "  " $3 }' "$dir/table" >"$dir/columns"
awk -F '\t' '$5 >= 80 { print "line " NR ", " $2 ": " $5 " columns" }' "$dir/table" >"$dir/wide"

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
    # A carriage return shown as ^M; letters outside ASCII as they are.
    diff -u -L "expected: $2" -L "got: the copy in $document" "$1" "$3" | awk '{ sub(/\r$/, "^M"); print }'
    failed=1
}
compare "$dir/report" "what the program writes" "$dir/copy" \
    "the lines of $document's table are not what the program writes"
compare "$dir/source" "the formats and values of $source's printf and puts calls" "$dir/columns" \
    "the Format and Value columns of $document's table are not $source's"
if [ -s "$dir/wide" ]; then
    echo "FAIL: $document: the rows of these lines of the copy are 80 columns or wider (edit $edit):"
    cat "$dir/wide"
    failed=1
fi
exit "$failed"
