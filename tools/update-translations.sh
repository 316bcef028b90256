#!/bin/sh
# Brings the Czech documents up to date with the English ones: po4a, as
# po/po4a.cfg says, merges what the English documents say now into
# po/cs.po and makes the Czech documents from it. Then it lists what is
# left to translate in po/cs.po: paragraphs with no translation, and those
# marked fuzzy, which changed in English since they were translated.
#
# usage: tools/update-translations.sh [TREE [OUTPUT]]
#
# TREE is the top of the source tree, this script's by default; the
# catalogue and the Czech documents are written to OUTPUT, TREE itself by
# default (a test writes them elsewhere, to compare them). It runs
# from any folder, whatever its name: po4a works on a copy in a temporary
# folder (po4a 0.69 passes paths to msgmerge unquoted), and the catalogue
# is written the same whichever po4a wrote it (0.69 or 0.73): no
# wrapping, no references to lines that move with every edit, no flag that
# one of them writes and the other does not, and the header's dates as
# they were, so that a changed sentence changes its own entry alone.

set -eu
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
out=${2:-$top}
command -v po4a >/dev/null || { echo "update-translations.sh: needs po4a (Debian's po4a)" >&2; exit 1; }
command -v msgcat >/dev/null || { echo "update-translations.sh: needs gettext's msgcat" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The documents po4a reads and makes, and the catalogue: the files of the
# configuration's lines, the original before its translation ($lang:FILE).
config=po/po4a.cfg
translations=$(sed -n '/^\[type:/s/.*\$lang:\([^ ]*\).*/\1/p' "$top/$config" | sed 's/\$lang/cs/g')
originals=$(sed -n 's/^\[type: *[a-z]*\] *\([^ ]*\) .*/\1/p' "$top/$config")
# A translation not made yet is left out: po4a makes it.
(cd "$top" && for file in $translations; do [ ! -f "$file" ] || printf '%s\n' "$file"; done |
    tar -cf - "$config" po/cs.po $originals -T -) | (cd "$dir" && tar -xf -)

# --force: every translation made anew, not one that only looks newer.
if ! (cd "$dir" && po4a --force "$config") >"$dir/po4a.log" 2>&1; then
    cat "$dir/po4a.log" >&2
    echo "update-translations.sh: po4a cannot make the translations" >&2
    exit 1
fi

# The catalogue as both po4a write it: unwrapped, with no line references
# and no markdown-text flag (only 0.73 writes one), and the old header's
# dates.
msgcat --no-wrap --no-location -o "$dir/cs.po" "$dir/po/cs.po"
dates=$(grep -E '^"(POT-Creation|PO-Revision)-Date: ' "$top/po/cs.po" || true)
# (ENVIRON: awk -v would read the backslashes in them as escapes.)
DATES=$dates LC_ALL=C awk '
    BEGIN { n = split(ENVIRON["DATES"], kept, "\n"); for (i = 1; i <= n; i++) { split(kept[i], f, ":"); date[f[1]] = kept[i] } }
    /^#, / {
        sub(/, markdown-text/, ""); sub(/^#, markdown-text(, )?/, "#, ")
        if ($0 == "#, ") next
    }
    /^"(POT-Creation|PO-Revision)-Date: / { split($0, f, ":"); if (f[1] in date) $0 = date[f[1]] }
    { print }' "$dir/cs.po" >"$dir/po/cs.po"

for file in po/cs.po $translations; do
    mkdir -p "$out/$(dirname "$file")"
    cmp -s "$dir/$file" "$out/$file" || cp "$dir/$file" "$out/$file"
done

# Each paragraph left, by the beginning of its English: the msgid's first
# line of text (a msgid of several lines begins with an empty one, and the
# header's is empty alone).
left=$(for kind in untranslated only-fuzzy; do
    msgattrib --"$kind" --no-obsolete --no-wrap "$out/po/cs.po" | LC_ALL=C awk -v kind="${kind#only-}" '
        # At most 80 bytes of it, less the start of a character they cut:
        # a lead byte with fewer continuing bytes after it than it begins.
        function say(text) {
            if (length(text) > 80) {
                text = substr(text, 1, 80)
                if (match(text, /[\300-\377][\200-\277]*$/)) {
                    lead = substr(text, RSTART, 1)
                    need = lead ~ /[\360-\367]/ ? 4 : lead ~ /[\340-\357]/ ? 3 : 2
                    if (RLENGTH < need) text = substr(text, 1, RSTART - 1)
                }
                text = text "..."
            }
            print "  " kind ": " text
        }
        /^msgid "/ { text = substr($0, 7); if (text != "\"\"") { say(text); next } id = 1; next }
        id && /^"/ { say($0) }
        { id = 0 }'
done)
if [ -n "$left" ]; then
    echo "update-translations.sh: paragraphs left to translate in po/cs.po:"
    printf '%s\n' "$left"
    echo "Give each with no msgstr (untranslated) its translation; in each marked '#, fuzzy',"
    echo "mend the translation to what the msgid says now, then delete the word fuzzy from that"
    echo "line (the whole line if nothing else is left on it) and the '#| msgid' lines above the"
    echo "msgid, which show the old English. Then run this again."
fi
