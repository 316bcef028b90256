#!/bin/sh
# Checks a package as a user gets it, and unpacks it for the cases that run
# the program in it.
#
# usage: check-package.sh PACKAGE DIR SUMMARY CMAKE BINTOOL
#
#   PACKAGE  numdemo-VERSION-Linux.tar.gz, numdemo_VERSION_ARCH.deb or
#            numdemo-VERSION-win32.zip
#   DIR      where to unpack it; emptied first
#   SUMMARY  the program's one-line description
#   CMAKE    cmake, whose -E tar lists and unpacks tarballs and zips
#   BINTOOL  readelf for a Linux package, the Windows objdump for the zip
#
# Exits 0 if every check holds, 1 if one fails, 77 if the package cannot be
# checked on this machine.

set -u

package=$1 dir=$2 summary=$3 cmake=$4 bintool=$5

failed=0
fail() { echo "FAIL: $package: $*"; failed=1; }

[ -f "$package" ] || { echo "FAIL: no $package: make it with cpack first"; exit 1; }
rm -rf "$dir" && mkdir -p "$dir" || exit 1

# Passes if the file list in $dir.list, less directories, is the one given.
files() {
    grep -v '/$' "$dir.list" | sort >"$dir.got"
    printf '%s\n' "$@" | sort >"$dir.want"
    if ! cmp -s "$dir.want" "$dir.got"; then
        fail "holds other files than expected (< expected, > found):"
        diff "$dir.want" "$dir.got"
    fi
    rm -f "$dir.list" "$dir.want" "$dir.got"
}

# Passes if the ELF program has no symbol table left, nor the compilers'
# .comment.
stripped_elf() {
    sections=$("$bintool" -SW "$1") || { fail "${1#"$dir"/} is not an ELF program"; return; }
    for section in .symtab .comment; do
        case $sections in
        *" $section "*) fail "${1#"$dir"/} is not stripped: it has $section" ;;
        esac
    done
}

name=${package##*/}
case $name in
*.tar.gz)
    top=${name%.tar.gz}
    "$cmake" -E tar tf "$package" >"$dir.list"
    files "$top/bin/numdemo" "$top/share/man/man1/numdemo.1.gz" \
        "$top/share/doc/numdemo/changelog.gz"
    (cd "$dir" && "$cmake" -E tar xf "$package") || fail "does not unpack"
    stripped_elf "$dir/$top/bin/numdemo" ;;
*.deb)
    command -v dpkg-deb >/dev/null || { echo "SKIPPED: dpkg-deb is not installed"; exit 77; }
    IFS=_ read -r pkg version arch <<EOF
${name%.deb}
EOF
    field() { dpkg-deb -f "$package" "$1"; }
    [ "$(field Package)" = "$pkg" ] || fail "Package is '$(field Package)', not $pkg"
    [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
    [ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
    [ "$arch" = "$(dpkg --print-architecture)" ] || fail "is for $arch, not for this machine"
    [ -n "$(field Section)" ] || fail "has no Section"
    [ -n "$(field Maintainer)" ] || fail "has no Maintainer"
    case $(field Depends) in
    *"libc6 (>= "*) ;;
    *) fail "Depends is '$(field Depends)', without the C library the program needs" ;;
    esac
    [ "$(field Description | head -n 1)" = "$summary" ] ||
        fail "Description begins '$(field Description | head -n 1)', not '$summary'"
    dpkg-deb -c "$package" | awk '{ print $6 }' >"$dir.list"
    files ./usr/bin/numdemo ./usr/share/man/man1/numdemo.1.gz \
        ./usr/share/doc/numdemo/changelog.gz
    dpkg-deb -x "$package" "$dir" || fail "does not unpack"
    stripped_elf "$dir/usr/bin/numdemo" ;;
*.zip)
    top=${name%.zip}
    "$cmake" -E tar tf "$package" >"$dir.list"
    files "$top/README.txt" "$top/numdemo.exe"
    (cd "$dir" && "$cmake" -E tar xf "$package") || fail "does not unpack"
    readme=$dir/$top/README.txt
    if [ "$(grep -c "$(printf '\r$')" "$readme")" -ne "$(wc -l <"$readme")" ] ||
       [ -n "$(tail -c 1 "$readme")" ]; then
        fail "README.txt does not end every line in CR LF"
    fi
    version=${top#numdemo-}
    version=${version%-win32}
    sh "$(dirname "$0")/check-exe.sh" "$bintool" "$dir/$top/numdemo.exe" \
        "$version" "$summary" stripped || failed=1 ;;
*)
    echo "check-package.sh: not a package of numdemo's: $package" >&2
    exit 2 ;;
esac

exit "$failed"
