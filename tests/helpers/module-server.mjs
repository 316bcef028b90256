// Runs a WASI command module (preview 1) once for each question read from
// QUESTIONS, in this one Node.js, compiled once (tests/lib/module.mjs), and
// writes what it wrote to standard output and error to the files OUT and
// ERR, made anew for each question. A question is a line with the number
// of the module's arguments, then each argument ended by a NUL byte; the
// answer, written to ANSWERS, is a line with its exit status. QUESTIONS
// and ANSWERS are named pipes, opened here, not standard input and
// output, which Node.js reads without waiting.
//
// usage: node --no-warnings module-server.mjs MODULE QUESTIONS ANSWERS OUT ERR

import { openSync, readSync, writeFileSync, writeSync } from 'node:fs';
import { argv } from 'node:process';
import { moduleRunner } from '../lib/module.mjs';

const [module, questionsPath, answersPath, out, err] = argv.slice(2);
const run = moduleRunner(module, module);
const questions = openSync(questionsPath, 'r');
const answers = openSync(answersPath, 'w');

// What has been read of the questions and not yet taken.
let pending = Buffer.alloc(0);
// The bytes before the next END of the questions, without it, or null at
// their end.
function upTo(end) {
    for (;;) {
        const at = pending.indexOf(end);
        if (at >= 0) {
            const taken = pending.subarray(0, at);
            pending = pending.subarray(at + 1);
            return taken;
        }
        const chunk = Buffer.alloc(65536);
        const n = readSync(questions, chunk);
        if (n === 0) return null;
        pending = Buffer.concat([pending, chunk.subarray(0, n)]);
    }
}

for (let count; (count = upTo(10)) !== null;) {
    const args = [];
    for (let i = Number(count); i > 0; i--) args.push(upTo(0).toString());
    const answer = run(args);
    writeFileSync(out, answer.out);
    writeFileSync(err, answer.err);
    writeSync(answers, `${answer.status}\n`);
}
