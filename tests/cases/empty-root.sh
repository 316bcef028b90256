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
    # The emulator (a CMake list: its command, then its arguments, such as
    # the processor it emulates) as the root has it.
    tool=$(command -v "${emulator%%;*}") && cp "$tool" root/emulator ||
        framework_failure_ "cannot copy ${emulator%%;*}"
    case $emulator in
    *";"*) emulator="/emulator;${emulator#*;}" ;;
    *) emulator=/emulator ;;
    esac
fi
emulator="chroot;root${emulator:+;$emulator}"
emulate /numdemo >out 2>err
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
