#!/bin/sh
# usage: check-wasm.sh WASM_OBJDUMP MODULE
#
# Passes if MODULE is a WASI command module (preview 1), as any WASI
# runtime runs one: everything it imports is WASI's, and it exports its
# memory and _start alone; and if it holds nothing but the program: no
# custom section (the names of its functions, the compiler that made it,
# the paths it was built from); and if it has no way to read the
# environment, standard input or a file.

objdump=$1 module=$2

. "$(dirname "$0")/../lib/english.sh"

failed=0
fail() { echo "FAIL: $module: $*"; failed=1; }

headers=$("$objdump" -h "$module") || { echo "FAIL: $module is not a WebAssembly module"; exit 1; }
details=$("$objdump" -x "$module") || exit 1

# "- func[3] sig=5 <wasi_snapshot_preview1.fd_write> <- wasi_snapshot_preview1.fd_write"
imports=$(printf '%s\n' "$details" | sed -n 's/^ - .* <- \([^ ]*\)$/\1/p')
[ -n "$imports" ] || fail "imports nothing: no way to write its report"
others=$(printf '%s\n' "$imports" | grep -v '^wasi_snapshot_preview1[.]')
[ -z "$others" ] || fail "imports what is not WASI's: $(echo $others)"
readers=$(printf '%s\n' "$imports" | grep -E '[.](environ_|path_|fd_read$|fd_pread$|fd_prestat_|fd_readdir$)')
[ -z "$readers" ] || fail "imports what reads the environment or a file: $(echo $readers)"

# "- func[7] <_start> -> "_start"", "- memory[0] -> "memory""
exports=$(printf '%s\n' "$details" | sed -n '/^Export\[/,/^[A-Z]/s/^ - .* -> "\(.*\)"$/\1/p' | sort | tr '\n' ' ')
[ "$exports" = "_start memory " ] || fail "exports '$exports', not _start and memory alone"

custom=$(printf '%s\n' "$headers" | grep '^ *Custom')
[ -z "$custom" ] || fail "holds custom sections: $custom"
exit "$failed"
