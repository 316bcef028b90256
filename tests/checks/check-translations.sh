#!/bin/sh
# usage: check-translations.sh SOURCE
#
# Passes if the Czech documents in the tree SOURCE translate what the
# English ones say now: tools/update-translations.sh, writing what it makes
# into a folder of its own, lists nothing left to translate (a paragraph of
# the English originals with no translation, or fuzzy: changed in English
# since it was translated), and writes po/cs.po and every Czech file as
# they are in the tree. Exits 77 where po4a (Debian's po4a) is not installed: the build uses
# the Czech files as they are.

source=$1

. "$(dirname "$0")/../lib/english.sh"
command -v po4a >/dev/null || skip_ "po4a is not installed: the Czech documents are used as they are"

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT

if ! "$source/tools/update-translations.sh" "$source" "$dir/made" >"$dir/update.log" 2>&1; then
    cat "$dir/update.log"
    echo "FAIL: tools/update-translations.sh cannot make the translations"
    exit 1
fi

failed=0
# What it lists as left to translate, untranslated or fuzzy.
if [ -s "$dir/update.log" ]; then
    echo "FAIL: po/cs.po does not translate what the English documents say now:"
    cat "$dir/update.log"
    failed=1
fi
for file in $(cd "$dir/made" && find . -type f | sed 's|^\./||' | sort); do
    if ! cmp -s "$source/$file" "$dir/made/$file"; then
        echo "FAIL: $file is not what tools/update-translations.sh makes of the English documents and po/cs.po:"
        diff -u -L "in the tree: $file" -L "made: $file" "$source/$file" "$dir/made/$file" | head -n 20
        failed=1
    fi
done
[ "$failed" -eq 0 ] || echo "Run tools/update-translations.sh, and do in po/cs.po what it says."
exit "$failed"
