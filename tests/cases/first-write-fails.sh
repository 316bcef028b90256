#!/bin/sh
# To a file, line-buffered, the first of its writes failing with EIO: the
# program must say so. Line-buffered, as on a terminal, unless the program
# sets a buffer of its own: then the later lines would go through, and only
# the stream's error flag would tell.
. "${0%/*}/../lib/init.sh"
case $PLATFORM in
qemu) skip_ "stdbuf's library cannot be loaded into a program under qemu, and qemu's trace cannot make a write fail" ;;
wine) skip_ "stdbuf's library cannot be loaded into a Windows program" ;;
wasi) skip_ "stdbuf's library cannot be loaded into a module; the page's tests make the module's write fail in the browser" ;;
esac
command -v strace >/dev/null || skip_ "strace is not installed"
stdbuf --version 2>/dev/null | grep -q GNU || skip_ "GNU stdbuf (coreutils) is not installed"

# LeakSanitizer, where it is built in, refuses to run under ptrace.
ASAN_OPTIONS=detect_leaks=0 strace -qq -o /dev/null -e trace=write,writev \
    -e inject=write,writev:error=EIO:when=1 stdbuf -oL "$@" >out 2>err
expect_status 1 $?
expect_write_error EIO
exit "$fail"
