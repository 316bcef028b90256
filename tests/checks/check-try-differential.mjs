// Passes if numdemo-try built for WebAssembly, run under node:wasi, answers
// generated questions as the same source built for this machine does,
// byte for byte: its standard output, standard error and exit status, for
// COUNT formats with a value (every conversion it takes, flags, widths,
// precisions, text and escapes around them, values of every kind, and
// some it refuses), a tenth as many operands for the tables and as many
// expressions, and a quarter of all those again, explained. The
// questions follow from SEED alone; a failure names the question. The
// module is compiled once and instantiated for each question, in this one
// process.
//
// usage: node check-try-differential.mjs MODULE NATIVE ANSWERS [COUNT [SEED]]
//
// NATIVE is the program built for this machine, ANSWERS tests/helpers/answers.cpp
// built with it, which runs it for every question.

import { spawn } from 'node:child_process';
import { cpus } from 'node:os';
import { argv, exit, stdout } from 'node:process';
import { expressions, unsignedNan } from '../lib/expressions.mjs';
import { moduleRunner } from '../lib/module.mjs';

const [modulePath, native, answersProgram, countText = '20000', seedText = '20261226'] = argv.slice(2);
const count = Number(countText);

// The questions follow from the seed alone, the same on every Node.js:
// one generator for the formats, the operands and the expressions.
const generated = expressions(Number(seedText));
const { next, pick } = generated;
const below = (n) => Math.floor(next() * n);

const integers = ['0', '-0', '1', '-1', '7', '42', '-17', '255', '2147483647', '-2147483648', '4294967295',
    '2147483648', '-2147483649', '4294967296', '+5', '1e3', '2.5', '', ' 5', 'x', '010'];
const reals = ['0', '-0', '1', '-1', '8', '4.1559', '1.7559', '2.5', '3.5', '0.125', '1e300', '-1e300', '5e-324',
    '1e-10', '123456789', 'inf', '-inf', 'nan', '1e400', '0x1p3', '', 'abc', '-010', '010.5'];
const randomInteger = () => String(Math.floor((next() - 0.5) * 2 ** (1 + below(33))));
const randomReal = () => {
    const x = (next() - 0.5) * 10 ** (below(40) - 20);
    return pick([String(x), x.toExponential(below(12)), x.toFixed(below(8))]);
};

// Formats it refuses, a few of each kind.
const refused = ['%n', '%s', '%p', '%c', '%*d', '%.*f', '%ld', '%hhx', '%Lf', '%1$d', "%'d", '%y', '%a', '%#d',
    '%#u', '%100d', '%.100f', '%', '%5.', '%d %d', 'no conversion', '\\q%d', '%d\\'];

function format() {
    if (next() < 0.05) return [pick(refused), pick(integers)];
    const conversion = pick([...'diouxXfFeEgG']);
    let flags = '';
    for (let i = below(4); i > 0; i--) flags += pick(['-', '+', ' ', '#', '0']);
    const width = next() < 0.3 ? '' : String(below(41));
    const precision = next() < 0.4 ? '' : next() < 0.1 ? '.' : `.${below(21)}`;
    const before = pick(['', '', 'x = ', '[', '100%% ', '\\t']);
    const after = pick(['', '\\n', ']', ' %%', '\\"', '\\\\']);
    const integer = 'diouxX'.includes(conversion);
    const value = next() < 0.5 ? pick(integer ? integers : reals) : integer ? randomInteger() : randomReal();
    return [`${before}%${flags}${width}${precision}${conversion}${after}`, value];
}

function operands() {
    const int = () => (next() < 0.5 ? pick(['0', '1', '-1', '3', '8', '2147483647', '-2147483648']) : randomInteger());
    const real = () => (next() < 0.5 ? pick(['0', '3', '8', '-0.5', '1e10', 'inf', 'nan', '1e-300']) : randomReal());
    return ['--divide', int(), int(), real(), real()];
}

// Expressions of a, b, f and g, with operands of every kind.
function expression() {
    const e = generated.expression(1 + below(3));
    const type = next() < 0.05 ? { int: 'double', double: 'int' }[e.type] : e.type;
    return ['--expression', generated.pick(generated.formats[type]), e.text, generated.pick(generated.intOperands),
        generated.pick(generated.intOperands), generated.pick(generated.doubleOperands), generated.pick(generated.doubleOperands)];
}

const questions = [];
for (let i = 0; i < count; i++) questions.push(format());
for (let i = 0; i < count / 10; i++) questions.push(operands());
for (let i = 0; i < count / 10; i++) questions.push(expression());
// A quarter of them again, explained: what the C library says when asked
// again is the same in both.
for (let i = 0; i < questions.length; i += 4) questions.push(['--explain', ...questions[i]]);

// The module's answers, in this process.
const module = moduleRunner(modulePath, 'numdemo-try');

// The native program's, from runs of ANSWERS, which runs it for each
// question: one for each processor, on a share of the questions, while
// the module answers them here.
function nativeAnswers(share) {
    const input = share.map((args) => Buffer.concat([Buffer.from(`${args.length}\n`),
        ...args.map((a) => Buffer.concat([Buffer.from(`${Buffer.byteLength(a)}\n`), Buffer.from(a), Buffer.from('\n')]))]));
    return new Promise((done) => {
        const child = spawn(answersProgram, [native], { stdio: ['pipe', 'pipe', 'inherit'] });
        const chunks = [];
        child.stdout.on('data', (d) => chunks.push(d));
        child.on('close', (status) => {
            const text = Buffer.concat(chunks);
            const found = [];
            for (let at = 0; status === 0 && at < text.length;) {
                const end = text.indexOf(10, at);
                const [code, out, err] = text.subarray(at, end).toString().split(' ').map(Number);
                const start = end + 1;
                found.push({ status: code, out: text.subarray(start, start + out), err: text.subarray(start + out, start + out + err) });
                at = start + out + err;
            }
            done(found);
        });
        child.stdin.end(Buffer.concat(input));
    });
}
const size = Math.ceil(questions.length / cpus().length);
const shares = [];
for (let at = 0; at < questions.length; at += size) shares.push(nativeAnswers(questions.slice(at, at + size)));
const modules = questions.map(module);
const answers = (await Promise.all(shares)).flat();
if (answers.length !== questions.length) {
    stdout.write(`FAIL: ${answersProgram} answered ${answers.length} of ${questions.length} questions\n`);
    exit(1);
}

let failures = 0;
let answered = 0;
questions.forEach((args, i) => {
    const got = modules[i];
    const want = answers[i];
    if (want.status === 0) answered++;
    // An expression's NaN may have either sign (unsignedNan).
    const same = args.includes('--expression') ? unsignedNan(got.out.toString()) === unsignedNan(want.out.toString())
        : got.out.equals(want.out);
    if (got.status !== want.status || !same || !got.err.equals(want.err)) {
        failures++;
        if (failures <= 20) {
            stdout.write(`FAIL: numdemo-try ${args.map((a) => JSON.stringify(a)).join(' ')}:\n`
                + `  native: ${want.status} ${JSON.stringify(want.out.toString())} ${JSON.stringify(want.err.toString())}\n`
                + `  module: ${got.status} ${JSON.stringify(got.out.toString())} ${JSON.stringify(got.err.toString())}\n`);
        }
    }
});
stdout.write(`${questions.length} questions, ${answered} answered and the rest refused by the native program: `
    + `${failures} answered otherwise by the module\n`);
exit(failures ? 1 : 0);
