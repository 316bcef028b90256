// Passes if the page says, in each of its languages, every refusal of
// numdemo-try's: each refusal that numdemo-try's messages have (in
// src/refusal.cpp) has a message of the same name in the page's English,
// PAGE (web/page.html), and in its Czech, CZECH (web/page.cs.html), with
// the same values put in; each refusal of TABLE (tests/data/try-cases.txt),
// asked of MODULE under --explain, names its refusal and values so that
// the page's English message, with them put in, is the one numdemo-try
// says, word for word; and every refusal there is is in the table. And
// each reason that the explanations of EXPLAINED
// (tests/data/try-explained.txt) give for a flag that made no difference
// has words in both languages.
//
// usage: node check-try-messages.mjs TABLE PAGE CZECH MESSAGES MODULE EXPLAINED

import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { argv, exit, stdout } from 'node:process';
import { moduleRunner } from '../lib/module.mjs';

const [table, page, czech, messagesSource, modulePath, explained] = argv.slice(2);

let failed = 0;
const fail = (text) => {
    stdout.write(`FAIL: ${text}\n`);
    failed = 1;
};

// The words of a line, as the shell reads them (check-try.sh's eval).
const words = (line) => spawnSync('sh', ['-c', 'eval "set -- $1"; printf "%s\\0" "$@"', 'sh', line], { encoding: 'utf8' })
    .stdout.split('\0').slice(0, -1);

const unhtml = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&');
// A page's messages of KIND (refusal, argument): their text by name, and
// which of them are the page's own.
function messages(file, kind) {
    const found = new Map();
    const own = new Set();
    for (const m of readFileSync(file, 'utf8').matchAll(new RegExp(`<p data-${kind}="([^"]+)"( data-by="page")?>([^<]*)</p>`, 'g'))) {
        found.set(m[1], unhtml(m[3].replace(/\s+/g, ' ')));
        if (m[2]) own.add(m[1]);
    }
    return { found, own };
}
const english = messages(page, 'refusal');
const czechMessages = messages(czech, 'refusal').found;
const argumentWords = messages(page, 'argument').found;
const placeholders = (text) => [...new Set(text.match(/\{\d\}/g) || [])].sort().join(' ');

// Every refusal numdemo-try has, in both languages, with the same values.
const source = readFileSync(messagesSource, 'utf8');
const messageTable = source.slice(source.indexOf('messages[] = {'), source.indexOf('};', source.indexOf('messages[] = {')));
const names = [...messageTable.matchAll(/^\s*\{ "([a-z-]+)",/gm)].map((m) => m[1]);
if (!names.length) fail(`${messagesSource} holds no message`);
for (const name of names) {
    if (!english.found.has(name)) fail(`${page} has no message for the refusal ${name}`);
    else if (!czechMessages.has(name)) fail(`${czech} has no message for the refusal ${name} (po/cs.po)`);
    else if (placeholders(english.found.get(name)) !== placeholders(czechMessages.get(name))) {
        fail(`the Czech message for ${name} puts in ${placeholders(czechMessages.get(name))}, the English ${placeholders(english.found.get(name))} (po/cs.po)`);
    }
}
for (const name of english.found.keys()) {
    if (!names.includes(name) && !english.own.has(name)) fail(`${page} has a message for ${name}, which numdemo-try never refuses`);
}

// Each refusal of the table, as numdemo-try names it, in the page's words.
const run = moduleRunner(modulePath, 'numdemo-try');
const unescape = (field) => field.replace(/\\(x[0-9a-f]{2}|.)/g, (_, c) => (
    c.length === 3 ? String.fromCharCode(parseInt(c.slice(1), 16)) : { n: '\n', t: '\t' }[c] || c));
const tried = new Set();
for (const line of readFileSync(table, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [status, name, , ...args] = words(line);
    if (status !== '2') continue;
    const { err } = run(['--explain', ...args]);
    const [said, refused] = err.toString().split('\n');
    const message = said.replace(/^numdemo-try: /, '');
    if (!refused || !refused.startsWith('refused\t')) {
        fail(`numdemo-try --explain ${args.join(' ')} names no refusal`);
        continue;
    }
    const [, got, about, ...values] = refused.split('\t').map(unescape);
    tried.add(got);
    const template = english.found.get(got);
    if (got !== name || !template) continue;
    const argument = about.split(',')[0];
    const words0 = argumentWords.get(argument) || argument;
    const put = template.replace(/\{(\d)\}/g, (_, k) => (k === '0' ? words0 : values[k - 1]));
    if (put !== message) {
        fail(`the page says ${JSON.stringify(put)} for numdemo-try ${args.join(' ')}, which says ${JSON.stringify(message)}`);
    }
}
for (const name of names) {
    if (!tried.has(name)) {
        fail(`no refusal of ${table} is ${name}: give it a line`);
    }
}

// The page says "unchanged FLAG WHY" by its message unchanged-FLAG-WHY, or
// else unchanged-flag-WHY: with neither, it would say nothing there.
for (const file of [page, czech]) {
    const said = new Set([...readFileSync(file, 'utf8').matchAll(/data-message="([^"]+)"/g)].map((m) => m[1]));
    for (const [, flag, why] of readFileSync(explained, 'utf8').matchAll(/^unchanged (\S+) (\S+)$/gm)) {
        if (!said.has(`unchanged-${flag}-${why}`) && !said.has(`unchanged-flag-${why}`)) {
            fail(`${file} has no words for "unchanged ${flag} ${why}" of ${explained}: give it unchanged-${flag}-${why} or unchanged-flag-${why}`);
        }
    }
}
exit(failed);
