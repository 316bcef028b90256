# Sourced by the check programs, as
#
#     . "$(dirname "$0")/../lib/english.sh"
#
# with common.sh, which it sources: the tools' messages and headings in
# English, and sorting by bytes, whatever the user's language; characters
# are still read as the user's locale reads them (its LC_CTYPE), as
# cmake -E tar and Wine need to name a path with letters outside ASCII.

. "$(dirname "$0")/../lib/common.sh"

# A locale that the environment names but the system has not made (as an
# ssh session from abroad brings one) is C.UTF-8 instead, where there is
# one: man, for one, stops at a locale it cannot set.
if [ -n "$(locale 2>&1 >/dev/null)" ]; then
    for fallback in C.UTF-8 C.utf8 C; do
        locale -a 2>/dev/null | grep -qx "$fallback" && break
    done
    unset LC_ALL LC_CTYPE LC_MONETARY LC_PAPER LC_NAME LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION
    LANG=$fallback
    export LANG
fi
if [ -n "${LC_ALL-}" ]; then
    LC_CTYPE=$LC_ALL
    export LC_CTYPE
    unset LC_ALL
fi
unset LANGUAGE
LC_MESSAGES=C LC_COLLATE=C LC_NUMERIC=C LC_TIME=C
export LC_MESSAGES LC_COLLATE LC_NUMERIC LC_TIME

# Reads the file $1 (gzipped or not) as UTF-8 where it has letters outside
# ASCII, as the Czech documents have: LC_CTYPE a UTF-8 locale if it is not
# one already. Exits 77 where the system has none.
read_as_utf8() {
    gzip -dcf "$1" | LC_ALL=C grep -q "$(printf '[\200-\377]')" || return 0
    [ "$(locale charmap 2>/dev/null)" != UTF-8 ] || return 0
    for locale in C.UTF-8 C.utf8 en_US.UTF-8 en_US.utf8; do
        if locale -a 2>/dev/null | grep -qx "$locale"; then
            LC_CTYPE=$locale
            export LC_CTYPE
            return 0
        fi
    done
    skip_ "no UTF-8 locale to read $1 with, which is written in UTF-8"
}
