#!/bin/sh
# usage: check-lint.sh PACKAGE
#
# Passes if the distribution's own checker finds nothing in PACKAGE but what
# is known and kept: lintian --pedantic for a Debian package, rpmlint for an
# RPM. Exits 77 if the checker is not installed.

package=$1

. "$(dirname "$0")/../lib/english.sh"

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT

case $package in
*.deb)
    command -v lintian >/dev/null || skip_ "lintian is not installed"
    # Kept: there is no copyright file until the licence is chosen.
    lintian --pedantic -E -I --fail-on none --suppress-tags no-copyright-file \
        "$package" >"$dir/tags" 2>"$dir/errors" || {
        cat "$dir/errors"
        echo "FAIL: lintian cannot check $package"
        exit 1
    } ;;
*.rpm)
    command -v rpmlint >/dev/null || skip_ "rpmlint is not installed"
    # What is kept, and why, is in tests/data/rpmlint.toml.
    rpmlint --config "$(dirname "$0")/../data/rpmlint.toml" "$package" >"$dir/output" 2>"$dir/errors"
    grep -E '^[^ ]+: [EW]: ' "$dir/output" >"$dir/tags"
    if ! grep -q 'packages and 0 specfiles checked' "$dir/output"; then
        cat "$dir/output" "$dir/errors"
        echo "FAIL: rpmlint cannot check $package"
        exit 1
    fi ;;
*)
    echo "check-lint.sh: not a package: $package" >&2
    exit 2 ;;
esac

if [ -s "$dir/tags" ]; then
    cat "$dir/tags"
    echo "FAIL: ${package##*/}: the checker has the above to say"
    exit 1
fi
exit 0
