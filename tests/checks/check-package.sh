#!/bin/sh
# Checks a package as a user gets it: its checksum, its files, their owner
# and modes, its fields, the program in it; a Debian package or an RPM also
# installed into a private root, run there, and removed again.
#
# usage: check-package.sh SUMMARY CMAKE BINTOOL BUILT REPORT EMULATOR PACKAGE DIR [ARCH]
#
#   SUMMARY   the program's one-line description
#   CMAKE     cmake, whose -E tar lists and unpacks tarballs and zips
#   BINTOOL   readelf for a Linux package, the Windows objdump for the zip,
#             wasm-objdump for the web zip
#   BUILT     the program in the build tree, which the packaged one must be
#             for the same processor as
#   REPORT    the report the program must write, with LF line ends
#   EMULATOR  what runs the program on this machine (a CMake list), or ""
#   PACKAGE   numdemo-VERSION-SYSTEM.tar.gz, numdemo-VERSION-SYSTEM.zip
#             (numdemo-VERSION-web.zip for the WebAssembly build),
#             numdemo_VERSION_ARCH.deb or numdemo-VERSION-RELEASE.ARCH.rpm
#   DIR       where to unpack or install it; emptied first
#   ARCH      for a Debian package or an RPM: its architecture
#
# Exits 0 if every check holds, 1 if one fails, 77 if the package cannot be
# checked on this machine.

set -u

summary=$1 cmake=$2 bintool=$3 built=$4 report=$5 emulator=$6 package=$7 dir=$8 arch=${9-}

. "$(dirname "$0")/../lib/english.sh"

failed=0
fail() { echo "FAIL: ${package##*/}: $*"; failed=1; }

[ -f "$package" ] || { echo "FAIL: no $package: make it with cpack first"; exit 1; }
rm -rf "$dir" && mkdir -p "$dir" || exit 1
list=$dir.list

# Passes if the file list in $list, less directories, is the one given.
files() {
    grep -v '/$' "$list" | sort >"$list.got"
    printf '%s\n' "$@" | sort >"$list.want"
    if ! cmp -s "$list.want" "$list.got"; then
        fail "holds other files than expected (< expected, > found):"
        diff "$list.want" "$list.got"
    fi
    rm -f "$list.want" "$list.got"
}

# Passes if every line of the long listing in the file $1 ("MODE OWNER
# ...") shows root's, with the modes a package must have whatever the
# packer's umask: directories 755, files 644 or 755.
owned_by_root() {
    awk '$2 !~ /^(0\/0|root\/root)$/ { print "owned by " $2 ": " $0 }
         !/^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x) / { print "mode " $1 ": " $0 }' "$1" >"$list.bad"
    if [ -s "$list.bad" ]; then
        fail "has entries with another owner or mode:"
        cat "$list.bad"
    fi
    rm -f "$list.bad"
}

# Passes if the ELF program has no symbol table left, nor the compilers'
# .comment, and is for the processor that the one built is for.
elf_program() {
    sections=$("$bintool" -SW "$1") || { fail "${1#"$dir"/} is not an ELF program"; return; }
    for section in .symtab .comment; do
        case $sections in
        *" $section "*) fail "${1#"$dir"/} is not stripped: it has $section" ;;
        esac
    done
    for field in Class Machine; do
        want=$("$bintool" -hW "$built" | grep "^ *$field:")
        got=$("$bintool" -hW "$1" | grep "^ *$field:")
        [ "$got" = "$want" ] || fail "${1#"$dir"/} is for '$got', not '$want'"
    done
}

# Passes if the program, installed into the private root $1, writes the
# report there, and its manual pages are where man looks, the Czech one for
# a reader of Czech.
installed() {
    elf_program "$1/usr/bin/numdemo"
    if ! emulate "$1/usr/bin/numdemo" | cmp -s "$report" -; then
        fail "the installed numdemo does not write the report"
    fi
    command -v man >/dev/null || return
    for language in en cs; do
        want=$1/usr/share/man/man1/numdemo.1.gz
        [ "$language" = en ] || want=$1/usr/share/man/$language/man1/numdemo.1.gz
        got=$(MANPATH=$1/usr/share/man man -L "$language" -w numdemo)
        [ "$got" = "$want" ] || fail "man -L $language finds '$got', not the installed $want"
    done
}

# Passes if no file is left in the private root $1 but the package
# manager's own database, $2 in it, nor the package's own directory. The
# directories that it shares with the system may stay.
removed() {
    left=$(cd "$1" && find . ! -type d ! -path "./$2/*" | sort)
    [ ! -d "$1/usr/share/doc/numdemo" ] || left="$left ./usr/share/doc/numdemo"
    if [ -n "$left" ]; then
        fail "leaves these behind when removed:"
        printf '%s\n' $left
    fi
}

name=${package##*/}

# Its checksum beside it, as sha256sum -c reads it.
if [ ! -f "$package.sha256" ]; then
    fail "has no $name.sha256 beside it"
else
    sum="$("$cmake" -E sha256sum "$package" | cut -d ' ' -f 1)  $name"
    [ "$(cat "$package.sha256")" = "$sum" ] ||
        fail "$name.sha256 holds '$(cat "$package.sha256")', not '$sum'"
fi

case $name in
*.tar.gz)
    top=${name%.tar.gz}
    tar -tvzf "$package" --numeric-owner >"$list.long" || fail "tar cannot list it"
    owned_by_root "$list.long"
    "$cmake" -E tar tf "$package" >"$list"
    files "$top/bin/numdemo" "$top/share/man/man1/numdemo.1.gz" \
        "$top/share/man/cs/man1/numdemo.1.gz" "$top/share/doc/numdemo/changelog.gz"
    (cd "$dir" && "$cmake" -E tar xf "$package") || fail "does not unpack"
    elf_program "$dir/$top/bin/numdemo" ;;
*-web.zip)
    # The page and the module as they were built: the module is not
    # stripped again, and a page's tests check the page in it.
    top=${name%.zip}
    "$cmake" -E tar tf "$package" >"$list"
    files "$top/numdemo.html" "$top/numdemo.wasm" "$top/numdemo-try.wasm" "$top/README.txt" "$top/README.cs.txt"
    (cd "$dir" && "$cmake" -E tar xf "$package") || fail "does not unpack"
    for module in numdemo numdemo-try; do
        cmp -s "$dir/$top/$module.wasm" "$(dirname "$built")/$module.wasm" || fail "its $module.wasm is not the one built"
        "$(dirname "$0")/check-wasm.sh" "$bintool" "$dir/$top/$module.wasm" || failed=1
    done ;;
*.zip)
    top=${name%.zip}
    "$cmake" -E tar tf "$package" >"$list"
    files "$top/README.txt" "$top/README.cs.txt" "$top/numdemo.exe"
    (cd "$dir" && "$cmake" -E tar xf "$package") || fail "does not unpack"
    for readme in README.txt README.cs.txt; do
        if [ "$(grep -c "$(printf '\r$')" "$dir/$top/$readme")" -ne "$(wc -l <"$dir/$top/$readme")" ] ||
           [ -n "$(tail -c 1 "$dir/$top/$readme")" ]; then
            fail "$readme does not end every line in CR LF"
        fi
    done
    # Notepad reads a text file without a byte order mark as the system's
    # code page, not UTF-8.
    [ "$(head -c 3 "$dir/$top/README.cs.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        fail "README.cs.txt does not begin with UTF-8's byte order mark"
    version=${top#numdemo-}
    version=${version%-*}
    "$(dirname "$0")/check-exe.sh" "$bintool" "$dir/$top/numdemo.exe" "$built" \
        "$version" "$summary" stripped || failed=1 ;;
*.deb)
    command -v dpkg-deb >/dev/null || skip_ "dpkg-deb is not installed"
    IFS=_ read -r pkg version _ <<EOF
${name%.deb}
EOF
    field() { dpkg-deb -f "$package" "$1"; }
    [ "$(field Package)" = "$pkg" ] || fail "Package is '$(field Package)', not $pkg"
    [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
    [ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
    [ -n "$(field Section)" ] || fail "has no Section"
    [ -n "$(field Maintainer)" ] || fail "has no Maintainer"
    case $(field Depends) in
    *-cross*) fail "Depends is '$(field Depends)': a cross-compiler's package" ;;
    *"libc6 (>= "*) ;;
    *) fail "Depends is '$(field Depends)', without the C library the program needs" ;;
    esac
    [ "$(field Description | head -n 1)" = "$summary" ] ||
        fail "Description begins '$(field Description | head -n 1)', not '$summary'"
    dpkg-deb -c "$package" >"$list.long" || fail "dpkg-deb cannot list it"
    owned_by_root "$list.long"
    awk '{ print $6 }' "$list.long" >"$list"
    files ./usr/bin/numdemo ./usr/share/man/man1/numdemo.1.gz \
        ./usr/share/man/cs/man1/numdemo.1.gz ./usr/share/doc/numdemo/changelog.gz
    # Unpacked, for the cases that run the program in it.
    dpkg-deb -x "$package" "$dir" || fail "does not unpack"
    elf_program "$dir/usr/bin/numdemo"

    # Installed and removed by dpkg in a root of its own, which has none of
    # the packages it depends on.
    root=$dir.root
    rm -rf "$root" && mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info" &&
        : >"$root/var/lib/dpkg/status" || exit 1
    dpkg_root() {
        dpkg --root="$root" --force-not-root --force-depends --force-architecture \
            --log=/dev/null "$@"
    }
    if dpkg_root --install "$package" >"$dir.log" 2>&1; then
        installed "$root"
        dpkg_root --remove "$pkg" >"$dir.log" 2>&1 || { fail "dpkg --remove fails:"; cat "$dir.log"; }
        removed "$root" var/lib/dpkg
    else
        fail "dpkg --install fails:"
        cat "$dir.log"
    fi
    rm -rf "$root" "$dir.log" ;;
*.rpm)
    command -v rpm >/dev/null || skip_ "rpm is not installed"
    query() { rpm -qp --qf "$1" "$package" 2>/dev/null; }
    release=${name%.*.rpm}
    release=${release##*-}
    version=${name#numdemo-}
    version=${version%%-*}
    [ "$(query '%{NAME}')" = numdemo ] || fail "Name is '$(query '%{NAME}')', not numdemo"
    [ "$(query '%{VERSION}')" = "$version" ] || fail "Version is '$(query '%{VERSION}')', not $version"
    [ "$(query '%{RELEASE}')" = "$release" ] || fail "Release is '$(query '%{RELEASE}')', not $release"
    [ "$(query '%{ARCH}')" = "$arch" ] || fail "Arch is '$(query '%{ARCH}')', not $arch"
    [ "$(query '%{SUMMARY}')" = "$summary" ] ||
        fail "Summary is '$(query '%{SUMMARY}')', not '$summary'"
    [ -n "$(query '%{DESCRIPTION}')" ] || fail "has no description"
    [ "$(query '%{PREFIXES}')" = "(none)" ] || fail "is relocatable, to $(query '%{PREFIXES}')"
    rpm -qpR "$package" 2>/dev/null | grep -q '^libc[.]so[.]6(GLIBC_' ||
        fail "does not require the C library the program needs: $(rpm -qpR "$package" | tr '\n' ' ')"
    query '[%{FILEMODES:perms} %{FILEUSERNAME}/%{FILEGROUPNAME} %{FILENAMES}\n]' >"$list.long" ||
        fail "rpm cannot list it"
    owned_by_root "$list.long"
    query '[%{FILEMODES:perms} %{FILENAMES}\n]' | awk '{ print $2 ($1 ~ /^d/ ? "/" : "") }' >"$list"
    # The only directory it owns is its own.
    dirs=$(grep '/$' "$list")
    [ "$dirs" = /usr/share/doc/numdemo/ ] ||
        { fail "owns directories that are not its own:"; printf '%s\n' "$dirs"; }
    files /usr/bin/numdemo /usr/share/man/man1/numdemo.1.gz /usr/share/man/cs/man1/numdemo.1.gz \
        /usr/share/doc/numdemo/changelog.gz

    rpm_root() { rpm --root="$dir" --dbpath=/rpmdb "$@"; }
    if rpm_root --install --nodeps --ignorearch "$package" >"$dir.log" 2>&1; then
        installed "$dir"
        # Its %changelog is the changelog that it holds, entry for entry:
        # the day, the signer, the version and release, and the words.
        gzip -dc "$dir/usr/share/doc/numdemo/changelog.gz" | awk -v release="$release" '
            /^[^ ]/ { version = $2; gsub(/[()]/, "", version); text = ""; next }
            /^ -- / {
                split(substr($0, 5), end, "  ")
                split(end[2], date, /,? /)
                print date[1] " " date[3] " " date[2] " " date[4] " | " end[1] " - " version "-" release " |" text
                next
            }
            { sub(/^ *[*] /, ""); for (i = 1; i <= NF; i++) text = text " " $i }' >"$list.want"
        query '[%{CHANGELOGTIME:day} | %{CHANGELOGNAME} |\n%{CHANGELOGTEXT}\n]' | awk '
            / [|] .* [|]$/ { if (entry != "") print entry; entry = $0; next }
            { sub(/^- /, ""); for (i = 1; i <= NF; i++) entry = entry " " $i }
            END { if (entry != "") print entry }' >"$list.got"
        if ! cmp -s "$list.want" "$list.got"; then
            fail "its %changelog is not its changelog.gz, which cmake/modules/Packaging.cmake makes it from (< the changelog's, > the RPM's):"
            diff "$list.want" "$list.got"
        fi
        rm -f "$list.want" "$list.got"
        rpm_root --erase numdemo >"$dir.log" 2>&1 || { fail "rpm --erase fails:"; cat "$dir.log"; }
        removed "$dir" rpmdb
    else
        fail "rpm --install fails:"
        cat "$dir.log"
    fi
    rm -f "$dir.log" ;;
*)
    echo "check-package.sh: not a package of numdemo's: $package" >&2
    exit 2 ;;
esac

rm -f "$list" "$list.long"
exit "$failed"
