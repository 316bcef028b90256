# Reads the table of the report's lines that doc/conversions.txt lays out,
# there or in a copy of it in another document (a README, a manual page as
# man lays it out), and prints a line for each line of the report, its
# fields apart by a tab: the line written, its format, its values, its note,
# and the width in columns of the widest of the document's lines that hold
# them.
#
# usage: LC_ALL=C awk -f conversions.awk DOCUMENT
#
# The layout: a heading, "Line written   Format   Value   Note" (in Czech,
# "Vypsaný řádek   Formát   Hodnota   Poznámka"), at any indent; then, at the
# same indent, a row for each of the report's lines, whose first 35
# columns are the line; then, from the 36th, its format, words apart by one
# space, and its value and its note, each from the column where its
# heading's word begins. A row whose first 36 columns are blank holds, from
# the 37th, the values of the line above it, whose format has more than one
# and no room for them. The table ends at the first line that is neither:
# a blank line, or the end of a block that holds it.
#
# Read byte by byte (LC_ALL=C), as any awk can: a column is a byte that
# does not continue a character of UTF-8 (10xxxxxx). Only the heading and
# the notes have letters outside ASCII.

function width(text) { gsub(/[\200-\277]/, "", text); return length(text) }
function continued(text) {
    return substr(text, indent + 1, 36) ~ /^ *$/ && substr(text, indent + 37, 1) ~ /[^ ]/
}
# The text of $0 from column `from` up to column `to` (0 for its end),
# without the spaces around it, where the line's format has ended before.
function field(from, to) {
    if (35 + length(format) >= from) return ""
    text = to ? substr(row, from, to - from) : substr(row, from)
    gsub(/^ +| +$/, "", text)
    return text
}

!found && match($0, /^ *(Line written +Format|Vypsaný řádek +Formát)/) {
    found = 1
    match($0, /[^ ]/)
    indent = RSTART - 1
    # The columns where the heading's words begin, after the 35th: the
    # format, the value and the note.
    heading = substr($0, indent + 1)
    n = 0; at = 0; previous = ""
    for (i = 1; i <= length(heading); i++) {
        c = substr(heading, i, 1)
        if (c ~ /[\200-\277]/) continue
        at++
        if (c != " " && previous == " " && at > 35) start[++n] = at
        previous = c
    }
    value = start[n - 1]; note = start[n]
    next
}
found && !done && lines > 0 && continued($0) {
    values[lines] = substr($0, indent + 37)
    if (width($0) > wide[lines]) wide[lines] = width($0)
    next
}
found && !done && substr($0, indent + 36, 1) ~ /[^ ]/ {
    row = substr($0, indent + 1)
    line = substr(row, 1, 35)
    sub(/ +$/, "", line)
    format = substr(row, 36)
    match(format, /^[^ ]+( [^ ]+)*/)
    format = substr(format, 1, RLENGTH)
    lines++
    written[lines] = line
    formats[lines] = format
    values[lines] = field(value, note)
    notes[lines] = field(note, 0)
    wide[lines] = width($0)
    next
}
found { done = 1 }
END {
    for (i = 1; i <= lines; i++)
        print written[i] "\t" formats[i] "\t" values[i] "\t" notes[i] "\t" wide[i]
}
