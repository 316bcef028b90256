// Runs a WASI command module in the page, through @bjorn3/browser_wasi_shim,
// as a command with arguments, no environment, an empty standard input and
// no directory: what it writes to standard output and error, byte for
// byte, and its exit status. The page's own tests run it under Node.js too.

import { ConsoleStdout, File, OpenFile, WASI } from '@bjorn3/browser_wasi_shim';

const encoder = new TextEncoder();

const compiled = new Map();

// MODULE's (bytes, compiled once; or a compiled module) run with ARGS.
export function run(module, args = []) {
    if (!compiled.has(module)) {
        compiled.set(module, module instanceof WebAssembly.Module ? module : new WebAssembly.Module(module));
    }
    const out = [];
    const err = [];
    const argv = ['numdemo', ...args];
    const wasi = new WASI(argv, [], [
        new OpenFile(new File([])),
        new ConsoleStdout((chunk) => out.push(chunk)),
        new ConsoleStdout((chunk) => err.push(chunk)),
        // (The layer logs each call to the console unless told not to.)
    ], { debug: false });
    // The layer counts each argument's size in UTF-16 units, and then writes
    // its UTF-8 bytes, past the end of the space the C library made for
    // them where a character is not ASCII: the sizes in bytes.
    wasi.wasiImport.args_sizes_get = (count, size) => {
        const memory = new DataView(wasi.inst.exports.memory.buffer);
        memory.setUint32(count, argv.length, true);
        memory.setUint32(size, argv.reduce((n, arg) => n + encoder.encode(arg).length + 1, 0), true);
        return 0;
    };
    const instance = new WebAssembly.Instance(compiled.get(module), {
        wasi_snapshot_preview1: wasi.wasiImport,
    });
    const status = wasi.start(instance);
    const text = (chunks) => new TextDecoder().decode(new Uint8Array(chunks.flatMap((c) => [...c])));
    return { status, stdout: text(out), stderr: text(err) };
}
