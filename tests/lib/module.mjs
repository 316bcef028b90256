// A WASI command module run in this process under node:wasi, as many
// times as asked, compiled once: what it writes to standard output and
// error, taken from its memory as it writes it, and its exit status; for
// the rest WASI as Node.js has it, with no environment.
//
//   const run = moduleRunner(path, name)
//   const { status, out, err } = run(args)     out and err are Buffers

import { readFileSync } from 'node:fs';
import { WASI } from 'node:wasi';

export function moduleRunner(path, name) {
    const compiled = new WebAssembly.Module(readFileSync(path));
    return (args) => {
        const written = { 1: [], 2: [] };
        const wasi = new WASI({ version: 'preview1', args: [name, ...args], env: {}, returnOnExit: true });
        let memory = null;
        // Each of Node.js's own WASI calls through a function of ours: the V8
        // of Node.js 20 compiles a fast call for each one that a module
        // imports, again for every instance, which took most of an
        // instance's time; a call through JavaScript it compiles once.
        const calls = Object.entries(wasi.wasiImport).map(([imported, call]) => [imported, (...values) => call(...values)]);
        const imports = {
            ...Object.fromEntries(calls),
            fd_write(fd, iovs, count, done) {
                if (!written[fd]) return wasi.wasiImport.fd_write(fd, iovs, count, done);
                const view = new DataView(memory.buffer);
                let total = 0;
                for (let i = 0; i < count; i++) {
                    const [at, length] = [view.getUint32(iovs + 8 * i, true), view.getUint32(iovs + 8 * i + 4, true)];
                    written[fd].push(Buffer.from(new Uint8Array(memory.buffer, at, length)));
                    total += length;
                }
                view.setUint32(done, total, true);
                return 0;
            },
        };
        const instance = new WebAssembly.Instance(compiled, { wasi_snapshot_preview1: imports });
        memory = instance.exports.memory;
        const status = wasi.start(instance);
        return { status, out: Buffer.concat(written[1]), err: Buffer.concat(written[2]) };
    };
}
