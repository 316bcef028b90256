// Runs a WASI command module (preview 1) under Node.js, as a program of
// this system: its arguments after the module's name, the environment,
// standard input, output and error as they are, no directory, and its exit
// status as Node's.
//
// usage: node --no-warnings cmake/toolchains/wasi-run.mjs MODULE [ARG...]
//
// Where WASI_TRACE names a file, every call the module makes of WASI is
// written to it, one line each, "name(arg, ...) = errno", as strace writes
// a program's system calls.

import { openSync, readFileSync, writeSync } from 'node:fs';
import { argv, env, exit, stderr } from 'node:process';
import { WASI } from 'node:wasi';

const [module, ...args] = argv.slice(2);
if (module === undefined) {
    stderr.write('usage: node --no-warnings wasi-run.mjs MODULE [ARG...]\n');
    exit(2);
}

const wasi = new WASI({ version: 'preview1', args: [module, ...args], env, returnOnExit: true });
let imports = wasi.wasiImport;
if (env.WASI_TRACE) {
    const trace = openSync(env.WASI_TRACE, 'w');
    imports = Object.fromEntries(Object.entries(wasi.wasiImport).map(([name, call]) => [
        name,
        (...callArgs) => {
            const result = call(...callArgs);
            writeSync(trace, `${name}(${callArgs.join(', ')}) = ${result}\n`);
            return result;
        },
    ]));
}

let instance;
try {
    const compiled = await WebAssembly.compile(readFileSync(module));
    instance = await WebAssembly.instantiate(compiled, { wasi_snapshot_preview1: imports });
} catch (error) {
    stderr.write(`wasi-run: ${module}: ${error.message}\n`);
    exit(2);
}
exit(wasi.start(instance));
