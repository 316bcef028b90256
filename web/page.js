// Runs numdemo.wasm when the page opens and shows what it wrote, each line
// with the format and the value that made it and a picture of the
// conversion over it. The module and the tables of the report's lines
// (doc/conversions.txt and its Czech translation) are put in by
// build-page.mjs.

import { ConsoleStdout, File, OpenFile, WASI } from '@bjorn3/browser_wasi_shim';
import module from 'numdemo.wasm';

/* global NUMDEMO_TABLES */
const tables = NUMDEMO_TABLES;
const languages = Object.keys(tables);

const mains = Object.fromEntries(languages.map((l) => [l, document.querySelector(`main[lang="${l}"]`)]));
const buttons = [...document.querySelectorAll('button[data-language]')];

function message(language, name, values = {}) {
    const text = mains[language].querySelector(`[data-message="${name}"]`).textContent;
    return text.replace(/\{(\w+)\}/g, (_, key) => values[key]);
}

// Runs the program as a command with no arguments, no environment, an
// empty standard input and no directory: what it writes to standard
// output and error, byte for byte, and its exit status.
function run() {
    const out = [];
    const err = [];
    const wasi = new WASI(['numdemo'], [], [
        new OpenFile(new File([])),
        new ConsoleStdout((bytes) => out.push(bytes)),
        new ConsoleStdout((bytes) => err.push(bytes)),
    ]);
    const instance = new WebAssembly.Instance(new WebAssembly.Module(module), {
        wasi_snapshot_preview1: wasi.wasiImport,
    });
    const status = wasi.start(instance);
    const text = (chunks) => new TextDecoder().decode(new Uint8Array(chunks.flatMap((c) => [...c])));
    return { status, stdout: text(out), stderr: text(err) };
}

// The fields that the conversions of FORMAT wrote in LINE: where each
// begins and how long it is, the width it asked for, how many of its
// characters are fill, and where the digits after the point that its
// precision asked for begin and how many there are.
function fields(format, line) {
    const found = [];
    let column = 0;
    let last = 0;
    for (const m of format.matchAll(/%(0?)(\d*)(?:\.(\d+))?([df%])/g)) {
        column += m.index - last;
        last = m.index + m[0].length;
        if (m[4] === '%') {
            column += 1;
            continue;
        }
        const [flag, width, precision] = [m[1], Number(m[2]), m[3]];
        const text = /^ *-?\d*(?:\.\d*)?/.exec(line.slice(column))[0];
        const fill = flag ? (/^0+(?=\d)/.exec(text) || [''])[0].length : text.length - text.trimStart().length;
        const point = text.indexOf('.');
        found.push({
            start: column,
            length: text.length,
            width,
            fill,
            digits: precision && point >= 0 ? { start: column + point + 1, length: Number(precision) } : null,
        });
        column += text.length;
    }
    return found;
}

function box(className, row, start, length) {
    const element = document.createElement('span');
    element.className = className;
    element.style.setProperty('--row', row);
    element.style.setProperty('--column', start);
    element.style.setProperty('--length', length);
    return element;
}

// The report in one pre, the picture over it, and beside each line the
// format and value from the table of the language shown.
const figure = document.createElement('div');
figure.className = 'report';
figure.tabIndex = 0;
const pre = document.createElement('pre');
pre.setAttribute('elementtiming', 'report');
const picture = document.createElement('div');
picture.className = 'picture';
picture.setAttribute('aria-hidden', 'true');
const lines = document.createElement('div');
lines.className = 'lines';
lines.append(pre, picture);
const beside = document.createElement('ol');
beside.className = 'beside';
figure.append(lines, beside);

let outcome = null;

let shown = 'en';

// Shows the page in LANGUAGE, with the table beside the report unless
// WITH_TABLE is false.
function show(language, withTable = true) {
    shown = language;
    document.documentElement.lang = language;
    for (const [l, main] of Object.entries(mains)) main.hidden = l !== language;
    for (const button of buttons) button.setAttribute('aria-pressed', String(button.dataset.language === language));
    const main = mains[language];
    document.title = main.querySelector('h1').textContent;
    main.querySelector('.slot').append(figure);
    const status = main.querySelector('.status');
    figure.hidden = !outcome || !outcome.report;
    if (!outcome) return;
    status.textContent = message(language, outcome.message, outcome.values);
    figure.setAttribute('aria-label', main.querySelector('.program h2').textContent);
    if (withTable) showBeside(language);
}

function showBeside(language) {
    beside.replaceChildren(...tables[language].rows.map((row) => {
        const item = document.createElement('li');
        if (row.format) {
            const code = document.createElement('code');
            code.textContent = row.format;
            item.append(code);
        }
        for (const text of [row.value, row.note]) {
            if (!text) continue;
            const span = document.createElement('span');
            span.textContent = text;
            item.append(' ', span);
        }
        return item;
    }));
}

function draw(report) {
    const rows = tables.en.rows;
    report.replace(/\n$/, '').split('\n').forEach((line, row) => {
        const format = rows[row] && rows[row].format;
        if (!format || !format.includes('%')) return;
        for (const field of fields(format, line)) {
            if (field.width) picture.append(box('cells', row, field.start, Math.max(field.width, 1)));
            if (field.fill) picture.append(box('fill', row, field.start, field.fill));
            if (field.digits) picture.append(box('digits', row, field.digits.start, field.digits.length));
        }
    });
}

if (typeof WebAssembly !== 'object') {
    outcome = { message: 'no-webassembly' };
} else {
    let result = null;
    try {
        result = run();
    } catch (error) {
        outcome = { message: 'no-start', values: { reason: error.message || String(error) } };
    }
    if (result && (result.status !== 0 || result.stderr !== '')) {
        outcome = { message: 'failed', values: { status: result.status, error: result.stderr.trim() } };
    } else if (result) {
        pre.textContent = result.stdout;
        outcome = { message: 'done', values: { status: result.status }, report: true };
    }
}

for (const button of buttons) button.addEventListener('click', () => show(button.dataset.language));
const wanted = navigator.languages.map((l) => l.split('-')[0]).find((l) => languages.includes(l));
// The report first; its picture and the table beside it in the next frame.
show(wanted || 'en', false);
requestAnimationFrame(() => {
    if (!outcome || !outcome.report) return;
    draw(pre.textContent);
    showBeside(shown);
});
