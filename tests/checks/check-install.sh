#!/bin/sh
# usage: check-install.sh CMAKE BUILD README
#
# Passes if the README's command that takes an install away again, "cd
# /usr/local && ...", removes all that "cmake --install BUILD" put in a
# prefix and nothing else there: run in a prefix of its own, which also
# holds files of other programs' in the same folders, and one of a package
# of numdemo's own in a sibling tree (as /usr is to /usr/local), it must
# leave those alone and nothing of the install behind.

cmake=$1 build=$2 readme=$3

command=$(sed -n 's|^    cd /usr/local && ||p' "$readme")
if [ -z "$command" ]; then
    echo "FAIL: $readme has no command that begins \"cd /usr/local && \" to take the install away"
    exit 1
fi

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
prefix=$dir/local
others="bin/other share/man/man1/other.1.gz share/doc/other/changelog.gz"
mkdir -p "$prefix/bin" "$prefix/share/man/man1" "$prefix/share/doc/other" "$dir/usr/bin" || exit 1
for file in $others; do echo other >"$prefix/$file"; done
echo packaged >"$dir/usr/bin/numdemo"

"$cmake" --install "$build" --prefix "$prefix" >"$dir/install.log" 2>&1 ||
    { cat "$dir/install.log"; echo "FAIL: cmake --install fails"; exit 1; }
if ! (cd "$prefix" && sh -c "$command") >"$dir/remove.log" 2>&1; then
    cat "$dir/remove.log"
    echo "FAIL: the README's command fails: $command"
    exit 1
fi

failed=0
left=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
want=$(printf '%s\n' $others | sort)
if [ "$left" != "$want" ]; then
    echo "FAIL: after the README's command, the prefix holds (other programs' files are $(echo $others)):"
    printf '%s\n' "$left"
    failed=1
fi
[ ! -d "$prefix/share/doc/numdemo" ] || { echo "FAIL: it leaves share/doc/numdemo behind"; failed=1; }
[ -f "$dir/usr/bin/numdemo" ] || { echo "FAIL: it removes a packaged numdemo outside the prefix"; failed=1; }
exit "$failed"
