#!/bin/sh
# usage: check-changelog.sh CHANGELOG VERSION
#
# Passes if the top entry of the Debian-format CHANGELOG is for VERSION, the
# version being built, and every entry has its own version and a signed,
# dated end: a new version needs an entry of its own, written above the
# others, which stay as they were.

changelog=$1 version=$2

failed=0
fail() { echo "FAIL: $changelog: $*"; failed=1; }

top=$(sed -n '1s/^numdemo (\([^)]*\)).*/\1/p' "$changelog")
[ "$top" = "$version" ] ||
    fail "its top entry is for '$top', not for $version: add an entry for $version above it"

versions=$(sed -n 's/^numdemo (\([^)]*\)).*/\1/p' "$changelog")
signed=$(grep -c '^ -- .* <.*>  [A-Z][a-z][a-z], [0-9][0-9] [A-Z][a-z][a-z] [0-9]\{4\} ' "$changelog")
[ "$(printf '%s\n' "$versions" | wc -l)" -eq "$signed" ] ||
    fail "has $(printf '%s\n' "$versions" | wc -l) entries but $signed signed and dated ends"
[ -z "$(printf '%s\n' "$versions" | sort | uniq -d)" ] ||
    fail "has more than one entry for $(printf '%s\n' "$versions" | sort | uniq -d)"

exit "$failed"
