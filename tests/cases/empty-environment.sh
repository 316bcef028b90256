#!/bin/sh
# An empty environment. An emulator keeps the variables it needs to start;
# the program gets nothing else.
. "${0%/*}/../lib/init.sh"

if [ "$PLATFORM" = wine ]; then
    # Wine names the program's path in the character set of the locale
    # (LC_CTYPE, or else LANG), and with none it cannot start a program
    # whose path has a letter outside ASCII.
    ctype=${LC_ALL:-${LC_CTYPE:-${LANG-}}}
    to_file env -i "WINEPREFIX=$WINEPREFIX" "WINEDEBUG=$WINEDEBUG" "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" \
        ${ctype:+"LC_CTYPE=$ctype"} "$@"
else
    to_file env -i "$@"
fi
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
