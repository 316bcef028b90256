#!/bin/sh
# Its root directory an empty one that holds the program alone (and the
# emulator, which must be static): a static program needs no dynamic
# linker, no library and no file.
. "${0%/*}/../lib/init.sh"
case $PLATFORM in
wine) skip_ "Wine needs libraries and files of its own" ;;
wasi) skip_ "Node.js, which runs the module, needs libraries of its own" ;;
esac
[ "$LINKED" = static ] || skip_ "the program needs its C library's dynamic linker and library"
[ "$(id -u)" -eq 0 ] || skip_ "an empty root needs chroot, which only root may use"

mkdir root && cp "$program" root/numdemo || framework_failure_ "cannot copy the program"
if [ -n "$emulator" ]; then
    # The emulator, with its arguments (the processor it emulates).
    set -f; IFS=';'; set -- $emulator; unset IFS; set +f
    tool=$(command -v "$1") && cp "$tool" root/emulator || framework_failure_ "cannot copy $1"
    shift
    set -- /emulator "$@" /numdemo
else
    set -- /numdemo
fi
chroot root "$@" >out 2>err
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
