// Passes if numdemo-try built for WebAssembly, run under node:wasi,
// answers printf(FORMAT, EXPRESSION) as the compiler itself does, for
// COUNT generated expressions of a, b, f and g with operands of every kind
// (and formats that do not take the expression's type, now and then):
// each is a line of a C++ file that CXX compiles with
// UndefinedBehaviorSanitizer, and runs, each on its own, for its operands.
// Where it compiles and runs to its end, the module must write the same;
// where it does not compile, or the sanitizer stops it, the module must
// refuse it. The expressions follow from SEED alone; a failure names the
// expression and its operands.
//
// usage: node check-expression-differential.mjs MODULE CXX SCRATCH [COUNT [SEED]]
//
// Exits 0 if every answer holds, 1 if one does not, 77 without CXX.
//
//   MODULE   numdemo-try.wasm
//   CXX      the C++ compiler of this machine (g++)
//   SCRATCH  a folder for the C++ file and the program it makes

import { execFile, spawnSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { cpus } from 'node:os';
import { join } from 'node:path';
import { argv, exit, stdout } from 'node:process';
import { expressions, unsignedNan } from '../lib/expressions.mjs';
import { moduleRunner } from '../lib/module.mjs';

const [modulePath, cxx, scratch, countText = '1200', seedText = '20261226'] = argv.slice(2);
const count = Number(countText);
mkdirSync(scratch, { recursive: true });
if (spawnSync(cxx, ['--version']).status !== 0) {
    stdout.write(`SKIPPED: no C++ compiler for this machine (${cxx}) to compile the expressions with\n`);
    exit(77);
}

const { next, pick, expression, intOperands, doubleOperands, formats } = expressions(Number(seedText));

const questions = [];
for (let i = 0; i < count; i++) {
    const e = expression(1 + Math.floor(next() * 3));
    // A format of the other type, now and then: printf("%d", 8.0 / 3).
    const type = next() < 0.05 ? { int: 'double', double: 'int' }[e.type] : e.type;
    const operands = [pick(intOperands), pick(intOperands), pick(doubleOperands), pick(doubleOperands)];
    questions.push({ format: pick(formats[type]), expression: e.text, cxx: e.cxx, operands });
}

// The C++ file, a question a line, and its program: a line that does not
// compile is left out of it, and its question is one that numdemo-try
// must refuse.
const head = `#include <stdio.h>
#include <stdlib.h>
template <typename T> T v(T x)
{
    volatile T read = x;
    return read;
}
int main(int argc, char** argv)
{
    if (argc != 6) return 2;
    volatile int a = static_cast<int>(strtol(argv[2], nullptr, 10));
    volatile int b = static_cast<int>(strtol(argv[3], nullptr, 10));
    volatile double f = strtod(argv[4], nullptr);
    volatile double g = strtod(argv[5], nullptr);
    switch (atoi(argv[1])) {
`;
const first = head.split('\n').length;
const source = join(scratch, 'expressions.cpp');
const program = join(scratch, 'expressions');
// The sanitizer as the question asks for it, and what C++ compilers find
// before the program runs made errors too: a format that does not take
// its value, an overflow or a division by zero of constants.
const flags = ['-std=c++17', '-O0', '-fsanitize=undefined,float-divide-by-zero,float-cast-overflow',
    '-fno-sanitize-recover=all', '-Werror=format', '-Werror=overflow', '-Werror=div-by-zero'];
// A compiler may stop before it has said every line that does not compile
// (Clang after 20 errors): it is asked again, each time without the lines
// it refused, until the file compiles.
const compiles = questions.map(() => true);
for (;;) {
    const lines = questions.map((q, k) => (compiles[k]
        ? `    case ${k}: printf("${q.format}", ${q.cxx}); break;` : `    case ${k}: break;`));
    writeFileSync(source, `${head}${lines.join('\n')}\n    }\n    return 0;\n}\n`);
    const built = spawnSync(cxx, [...flags, source, '-o', program], { encoding: 'utf8' });
    if (built.status === 0) break;
    const wrong = [...built.stderr.matchAll(/expressions\.cpp:(\d+):\d+: error:/g)].map((m) => Number(m[1]) - first);
    if (!wrong.length || wrong.some((k) => !(k in questions) || !compiles[k])) {
        stdout.write(`FAIL: ${cxx} cannot compile the file of expressions, ${source}:\n${built.stderr.slice(0, 2000)}\n`);
        exit(1);
    }
    for (const k of wrong) compiles[k] = false;
}

// Each question run on its own, one for each processor at a time.
function compiled(k) {
    return new Promise((done) => {
        execFile(program, [String(k), ...questions[k].operands], { encoding: 'utf8' }, (error, out, err) => {
            done({ status: error ? error.code : 0, out, err });
        });
    });
}
const ran = new Array(questions.length);
let taken = 0;
const worker = async () => {
    while (taken < questions.length) {
        const k = taken++;
        ran[k] = compiles[k] ? await compiled(k) : null;
    }
};
await Promise.all(Array.from({ length: cpus().length }, worker));

const run = moduleRunner(modulePath, 'numdemo-try');
let failures = 0;
const tally = { answered: 0, 'not compiled': 0, stopped: 0 };
questions.forEach((q, k) => {
    const got = run(['--expression', q.format, q.expression, ...q.operands]);
    const want = ran[k];
    let expected = 'an answer';
    if (!want) {
        expected = 'a refusal: it does not compile';
        tally['not compiled']++;
    } else if (want.status !== 0) {
        expected = `a refusal: the sanitizer stops it (${want.err.trim().split('\n')[0]})`;
        tally.stopped++;
    } else {
        tally.answered++;
    }
    const answered = want && want.status === 0;
    const same = answered ? got.status === 0 && unsignedNan(got.out.toString()) === unsignedNan(want.out) : got.status === 2;
    if (!same) {
        failures++;
        if (failures <= 20) {
            stdout.write(`FAIL: printf("${q.format}", ${q.expression}) with a, b, f, g = ${q.operands.join(', ')}: `
                + `the compiled program gives ${expected}${answered ? ` ${JSON.stringify(want.out)}` : ''}; `
                + `numdemo-try exits ${got.status}, writing ${JSON.stringify(got.out.toString())}, saying ${JSON.stringify(got.err.toString().trim())}\n`);
        }
    }
});
stdout.write(`${questions.length} expressions: ${tally.answered} answered, ${tally['not compiled']} not compiled, `
    + `${tally.stopped} stopped by the sanitizer; ${failures} that numdemo-try did otherwise\n`);
exit(failures ? 1 : 0);
