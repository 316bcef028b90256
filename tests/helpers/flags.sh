#!/bin/sh
# usage: flags.sh FILE
#
# Writes to FILE the status flags of descriptors 0, 1 and 2 as its caller
# has them (O_APPEND is 02000, O_NONBLOCK 04000), and standard input's
# offset: cp inherits them and copies /proc/self/fdinfo (Linux), before
# anything here opens a descriptor of its own. A command of its own, so
# that a case can run it on a terminal too.
file=$1
for fd in 0 1 2; do
    cp "/proc/self/fdinfo/$fd" "$file.$fd" || exit 1
done
for fd in 0 1 2; do
    fields=flags
    [ "$fd" -ne 0 ] || fields='flags|pos'
    echo "descriptor $fd: $(grep -E "^($fields):" "$file.$fd" | tr -s '\t\n' '  ')"
    rm -f "$file.$fd"
done >"$file"
