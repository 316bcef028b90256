#!/bin/sh
# LANG and LC_ALL name a locale that writes 0.5 as 0,5: the report still
# has decimal points, as C's default locale writes them.
. "${0%/*}/../lib/init.sh"
case $LIBC in
musl | wasi-libc) skip_ "$LIBC has no locales: it writes a point whatever the environment names" ;;
esac

# Prints 0.5 as the locale that the environment names writes it.
probe() { emulate "$LOCALE_PROBE" 2>/dev/null | tr -d '\r'; }

LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8
export LANG LC_ALL
if [ "$(probe)" != 0,5 ]; then
    # A fresh system may have only C: make the locale in a directory of the
    # case's own. LOCPATH is glibc's, and so is this localedef's command
    # line.
    localedef --version 2>/dev/null | grep -Eqi 'glibc|gnu libc' ||
        skip_ "no cs_CZ.UTF-8 locale, and no glibc localedef to make one"
    LOCPATH=$PWD/locale
    export LOCPATH
    mkdir locale && localedef -i cs_CZ -f UTF-8 "locale/$LANG" >localedef.log 2>&1 ||
        skip_ "no cs_CZ.UTF-8 locale, and localedef cannot make one: $(tail -n 1 localedef.log)"
    point=$(probe)
    [ "$point" = 0,5 ] || framework_failure_ "the locale made for the case writes 0.5 as '$point', not as 0,5"
fi

to_file "$@"
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
