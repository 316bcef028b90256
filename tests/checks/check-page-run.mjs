// Passes if the page's way of running a module, RUN (web/run.mjs, with the
// WASI layer of NODE_MODULES, bundled as the page bundles it), runs
// numdemo-try, MODULE, with arguments of any text as the same source
// built for this machine, NATIVE, runs: letters beyond ASCII, CJK, emoji,
// combining accents, a tab, long and short, in formats, values and
// expressions. Each character beyond ASCII is more than one byte of an
// argument, as the C library counts it.
//
// usage: node check-page-run.mjs RUN NODE_MODULES MODULE NATIVE

import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { argv, exit, stdout } from 'node:process';

const [runSource, nodeModules, modulePath, native] = argv.slice(2);
const esbuild = createRequire(join(resolve(nodeModules), 'numdemo'))('esbuild');
const bundled = await esbuild.build({
    entryPoints: [runSource], bundle: true, write: false, format: 'esm', nodePaths: [nodeModules], platform: 'neutral',
});
const { run } = await import(`data:text/javascript;base64,${Buffer.from(bundled.outputFiles[0].text).toString('base64')}`);
const bytes = readFileSync(modulePath);

const questions = [
    ['計算の結果は%dです。', '42'],
    [`${'ž'.repeat(11)}%5d`, '42'],
    [`${'ž'.repeat(25)}%5d`, '42'],
    [`${'é'.repeat(300)}%d`, '7'],
    ['--explain', 'e\u0301\t中 %+08.2f 😀', '-3.14159'],
    ['--explain', '%d', '４２'],
    ['--expression', '%d', 'a ÷ b'],
    ['%d', `${'五'.repeat(70)}`],
];
let failed = 0;
for (const args of questions) {
    const want = spawnSync(native, args, { encoding: 'utf8' });
    let got;
    try {
        got = run(bytes, args);
    } catch (error) {
        got = { status: `a trap (${error.message})`, stdout: '', stderr: '' };
    }
    if (got.status !== want.status || got.stdout !== want.stdout || got.stderr !== want.stderr) {
        stdout.write(`FAIL: numdemo-try ${args.map((a) => JSON.stringify(a)).join(' ')}, run as the page runs it (web/run.mjs): `
            + `exit status ${got.status}, ${JSON.stringify(got.stdout)} ${JSON.stringify(got.stderr)}; `
            + `the program built here: ${want.status}, ${JSON.stringify(want.stdout)} ${JSON.stringify(want.stderr)}\n`);
        failed = 1;
    }
}
exit(failed);
