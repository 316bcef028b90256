#!/bin/sh
# What the program asks of its C library, as its import table names it,
# must hold no way to read the environment (nor, for the module, its
# arguments or a file). Only a program that loads its C library has an
# import table to read. The tools' headings are read in the C locale, as
# they print them.
. "${0%/*}/../lib/init.sh"
[ -z "$SANITIZERS" ] ||
    skip_ "the sanitizers' runtime, linked into the program, reads ASAN_OPTIONS and UBSAN_OPTIONS"
[ "$LINKED" = dynamic ] || [ "$PLATFORM" = wasi ] ||
    skip_ "a static program has no import table: what its code asks of the C library is linked into it"
[ -n "${BINTOOL-}" ] || skip_ "no readelf, objdump or wasm-objdump (BINTOOL) to read the program's import table with"

case $BINTOOL in
*readelf)
    # Every name in its dynamic symbol table: the functions it takes from
    # the library, and the library's data it uses, which the program holds
    # a copy of (a copy relocation), not undefined.
    LC_ALL=C "$BINTOOL" --dyn-syms -W "$program" |
        awk '$1 ~ /^[0-9]+:$/ && $8 != "" { sub(/@.*/, "", $8); print $8 }' ;;
*wasm-objdump)
    # "- func[3] sig=5 <wasi_snapshot_preview1.fd_write> <- wasi_snapshot_preview1.fd_write"
    LC_ALL=C "$BINTOOL" -x -j Import "$program" | sed -n 's/^ - .* <- [^ ]*[.]\([^ .]*\)$/\1/p' ;;
*objdump)
    LC_ALL=C "$BINTOOL" -p "$program" | awk '
        /^[[:space:]]*DLL Name: / { dll = 1; next }
        /^[[:space:]]*$/ { dll = 0 }
        dll && (NF == 3 || NF == 4) && $1 ~ /^[0-9a-f]+$/ { print $NF }' ;;
esac >imports || framework_failure_ "$BINTOOL cannot read $program"
[ -s imports ] || framework_failure_ "$BINTOOL reads no import in $program"
# The C library's ways to read the environment: glibc's and musl's, and
# msvcrt.dll's and KERNEL32.dll's. MinGW's start-up, linked into the
# program, takes its arguments and environment for main (__getmainargs,
# __initenv) as glibc's __libc_start_main does. WASI gives a module its
# arguments, environment and files only when it asks for them, and a
# module that reads nothing imports none of it.
cat >ways <<'EOF'
args_get
args_sizes_get
environ_get
environ_sizes_get
fd_prestat_get
fd_prestat_dir_name
path_[a-z_]+
fd_read
fd_pread
getenv
secure_getenv
__secure_getenv
environ
__environ
_environ
_wenviron
__p__environ
__p__wenviron
_wgetenv
getenv_s
_wgetenv_s
_dupenv_s
_wdupenv_s
_searchenv
_wsearchenv
wordexp
GetEnvironmentVariable[AW]
GetEnvironmentStrings[AW]?
ExpandEnvironmentStrings[AW]
EOF
grep -Ex -f ways imports >reads-environment
if [ -s reads-environment ]; then
    fail "it asks the C library (or WASI) for the environment, its arguments or a file:"
    cat reads-environment
fi

to_file "$@"
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
