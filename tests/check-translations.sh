#!/bin/sh
# usage: check-translations.sh SOURCE
#
# Passes if the Czech documents in the tree SOURCE translate what the
# English ones say now: po4a, run as po/po4a.cfg says on a copy of the
# documents and the catalogue po/cs.po, finds a translation for every
# paragraph of the English originals, none of them fuzzy (a paragraph
# changed in English since it was translated), and makes every Czech file
# as it is in the tree. Exits 77 where po4a (Debian's po4a) is not
# installed: the build uses the Czech files as they are.

source=$1

. "$(dirname "$0")/english.sh"
command -v po4a >/dev/null ||
    { echo "SKIPPED: po4a is not installed: the Czech documents are used as they are"; exit 77; }

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT

# The documents po4a reads and makes, and the catalogue: the files of the
# configuration's lines, the original before its translation ($lang:FILE).
config=po/po4a.cfg
translations=$(sed -n '/^\[type:/s/.*\$lang:\([^ ]*\).*/\1/p' "$source/$config" | sed 's/\$lang/cs/g')
originals=$(sed -n 's/^\[type: *[a-z]*\] *\([^ ]*\) .*/\1/p' "$source/$config")
(cd "$source" && tar -cf - po/po4a.cfg po/cs.po $originals $translations) | (cd "$dir" && tar -xf -) ||
    exit 1

if ! (cd "$dir" && po4a --force "$config") >"$dir/po4a.log" 2>&1; then
    cat "$dir/po4a.log"
    echo "FAIL: po4a cannot make the translations"
    exit 1
fi

failed=0
for kind in untranslated only-fuzzy; do
    # The first line of each message but the header.
    msgattrib --"$kind" --no-obsolete --no-wrap "$dir/po/cs.po" | awk '
        /^msgid "/ { text = substr($0, 8, length($0) - 8); next_line = (text == ""); if (text != "") print text; next }
        next_line && /^"/ { print substr($0, 2, length($0) - 2) }
        { next_line = 0 }' >"$dir/$kind"
    if [ -s "$dir/$kind" ]; then
        case $kind in
        untranslated) echo "FAIL: po/cs.po has no translation of these paragraphs of the English documents:" ;;
        only-fuzzy) echo "FAIL: these paragraphs changed in English since po/cs.po translated them (fuzzy):" ;;
        esac
        cut -c 1-100 "$dir/$kind"
        failed=1
    fi
done
for file in $translations; do
    if ! cmp -s "$source/$file" "$dir/$file"; then
        echo "FAIL: $file is not what po4a makes of po/cs.po (run po4a po/po4a.cfg):"
        diff "$source/$file" "$dir/$file" | head -n 20
        failed=1
    fi
done
exit "$failed"
