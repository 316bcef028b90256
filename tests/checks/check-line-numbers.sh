#!/bin/sh
# usage: check-line-numbers.sh REPORT TOP DOCUMENT...
#
# Passes if what each DOCUMENT (a path from TOP, the top of the source
# tree) says of the report's lines by their number
# holds for REPORT, the report the program writes: how many lines it has
# ("a report of 23 lines", in Czech "o 23 řádcích"), how many come before
# the division table ("The first 13 lines", "Prvních 13 řádků"), and which
# lines are that table, from the empty line above it to the one below it
# ("lines 14 to 19", "řádky 14 až 19", "sed -n 14,19p"). The words are read
# across the document's line breaks. A failure names the file to edit: a
# Czech document's (*.cs.*) is po/cs.po, from which po4a makes it.

report=$1 top=$2
shift 2

. "$(dirname "$0")/../lib/english.sh"

lines=$(wc -l <"$report")
# The empty lines: the first above the division table, the second below it.
above=$(grep -n '^$' "$report" | sed -n '1s/:.*//p')
below=$(grep -n '^$' "$report" | sed -n '2s/:.*//p')
[ -n "$below" ] || { echo "FAIL: $report has no division table between two empty lines"; exit 1; }

failed=0
for document; do
    # One line of text, as a reader reads it: a manual page's \- as -.
    text=$(tr -d '\r' <"$top/$document" | tr '\n' ' ' | sed 's/\\-/-/g; s/  */ /g')
    # The numbers in each of the document's words that match $1.
    said() { printf '%s\n' "$text" | LC_ALL=C grep -o "$1" | tr -c '0-9\n' ' '; }
    edit=$document
    case $document in *.cs.*) edit="po/cs.po, from which po4a makes it" ;; esac
    check() {
        [ "$1" = "$2" ] && return
        echo "FAIL: $document says that $3 $1, where the report has $2: edit $edit"
        failed=1
    }
    for n in $(said '\(of\|o\) [0-9][0-9]* \(lines\|řádcích\)'); do
        check "$n" "$lines" "the report's lines are"
    done
    for n in $(said '\([Tt]he first\|Prvních\) [0-9][0-9]* \(lines\|řádků\)'); do
        check "$n" "$((above - 1))" "the lines before the division table are"
    done
    # Each range's two numbers, as words.
    # shellcheck disable=SC2046
    set -- $(said '\(lines [0-9][0-9]* to [0-9][0-9]*\|řádky [0-9][0-9]* až [0-9][0-9]*\|sed -n [0-9][0-9]*,[0-9][0-9]*p\)')
    while [ "$#" -ge 2 ]; do
        check "$1 to $2" "$above to $((below - 1))" "the division table is lines"
        shift 2
    done
done
exit "$failed"
