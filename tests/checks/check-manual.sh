#!/bin/sh
# usage: check-manual.sh PAGE
#
# Passes if man reads the manual page PAGE (numdemo.1.gz, or the Czech
# numdemo.cs.1.gz, in UTF-8) without a warning: no macro it does not know,
# no line it cannot lay out. Exits 77 if there is no man (man-db) to read it
# with.

page=$1

. "$(dirname "$0")/../lib/english.sh"
command -v man >/dev/null || skip_ "man is not installed"
read_as_utf8 "$page"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    printf '%s\n' "$warnings"
    echo "FAIL: $page: man has the above to say"
    exit 1
fi
exit 0
