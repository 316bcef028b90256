// Runs numdemo.wasm when the page opens and shows what it wrote, line by
// line, each line with the format and the values that made it, a picture
// of its conversions over it, and, once picked, what they did in words.
// Under it, Try it: numdemo-try.wasm answers the reader's own format and
// value, or operands for the tables, drawn the same way. The modules and
// the tables of the report's lines (doc/conversions.txt and its Czech
// translation) are put in by build-page.mjs.

import { ConsoleStdout, File, OpenFile, WASI } from '@bjorn3/browser_wasi_shim';
import module from 'numdemo.wasm';
import deflatedTry from 'numdemo-try.wasm';
import { matchRefusal } from './refusal.mjs';

/* global NUMDEMO_TABLE */
// Each line's format and values, and its note in each language.
const { rows, notes } = NUMDEMO_TABLE;
const languages = Object.keys(notes);

const mains = Object.fromEntries(languages.map((l) => [l, document.querySelector(`main[lang="${l}"]`)]));
const buttons = [...document.querySelectorAll('button[data-language]')];

function message(language, name, values = {}) {
    const text = mains[language].querySelector(`[data-message="${name}"]`).textContent;
    return text.replace(/\{(\w+)\}/g, (_, key) => values[key]);
}

// "5 spaces", "1 space": COUNT of NAME in LANGUAGE, whose message holds
// the forms, apart by " | ", that the language has for whole numbers, in
// the order one, few, other.
const plurals = {};
function count(language, name, n) {
    if (!plurals[language]) {
        const rules = new Intl.PluralRules(language);
        const used = new Set(Array.from({ length: 200 }, (_, i) => rules.select(i)));
        plurals[language] = { rules, order: ['zero', 'one', 'two', 'few', 'many', 'other'].filter((c) => used.has(c)) };
    }
    const { rules, order } = plurals[language];
    const forms = message(language, name, { count: n }).split(' | ');
    return forms[order.indexOf(rules.select(n))] || forms[forms.length - 1];
}

// Runs the program BYTES (compiled once, into COMPILED; or a module
// compiled already) as a command with ARGS, no environment, an empty
// standard input and no directory: what it writes to standard output and
// error, byte for byte, and its exit status.
const compiled = new Map();
function run(bytes, args = []) {
    if (!compiled.has(bytes)) compiled.set(bytes, bytes instanceof WebAssembly.Module ? bytes : new WebAssembly.Module(bytes));
    const out = [];
    const err = [];
    const wasi = new WASI(['numdemo', ...args], [], [
        new OpenFile(new File([])),
        new ConsoleStdout((chunk) => out.push(chunk)),
        new ConsoleStdout((chunk) => err.push(chunk)),
        // (The layer logs each call to the console unless told not to.)
    ], { debug: false });
    const instance = new WebAssembly.Instance(compiled.get(bytes), {
        wasi_snapshot_preview1: wasi.wasiImport,
    });
    const status = wasi.start(instance);
    const text = (chunks) => new TextDecoder().decode(new Uint8Array(chunks.flatMap((c) => [...c])));
    return { status, stdout: text(out), stderr: text(err) };
}

// The fields that the conversions of FORMAT wrote in LINE: the conversion,
// where its text begins and how long it is, the width it asked for (0 for
// none), how many of its characters are fill and whether they are zeros,
// and the precision and where the digits it asked for begin.
function fields(format, line) {
    const found = [];
    let column = 0;
    let last = 0;
    for (const m of format.matchAll(/%([-+ #0]*)(\d*)(?:\.(\d*))?([dif%])/g)) {
        column += m.index - last;
        last = m.index + m[0].length;
        if (m[4] === '%') {
            found.push({ conversion: m[0], start: column, length: 1 });
            column += 1;
            continue;
        }
        const zeros = m[1].includes('0');
        const text = /^ *[-+]?\d*(?:\.\d*)?/.exec(line.slice(column))[0];
        const fill = zeros ? (/^[-+]?(0+)(?=\d)/.exec(text) || ['', ''])[1].length
            : text.length - text.trimStart().length;
        const point = text.indexOf('.');
        const precision = m[3] === undefined ? null : Number(m[3]);
        found.push({
            conversion: m[0],
            start: column,
            length: text.length,
            width: Number(m[2]),
            fill,
            zeros,
            precision,
            digits: precision && point >= 0 ? column + point + 1 : null,
        });
        column += text.length;
    }
    return found;
}

// What the conversion of FIELD did, in words, in LANGUAGE.
function words(language, field) {
    if (field.width === undefined) return message(language, 'percent');
    // The text the conversion made, less its fill.
    const length = count(language, 'characters', field.length - field.fill);
    const said = [];
    if (!field.width) {
        said.push(message(language, 'no-width', { length }));
    } else if (field.fill) {
        said.push(message(language, field.zeros ? 'zero-fill' : 'fill', {
            width: field.width,
            length,
            fill: count(language, 'spaces', field.fill),
            zeros: count(language, 'zeros', field.fill),
        }));
    } else {
        said.push(message(language, field.length > field.width ? 'wider' : 'exact', { width: field.width, length }));
    }
    if (field.precision === 0) said.push(message(language, 'whole'));
    else if (field.precision) said.push(message(language, 'precision', { digits: count(language, 'digits', field.precision) }));
    return said.join('; ');
}

// Everything said of line ROW, LINE, of the report in LANGUAGE.
function explain(language, row, line) {
    const entry = rows[row];
    if (!entry) return '';
    if (!entry.format.includes('%')) return message(language, line === '' ? 'puts-empty' : 'puts-text');
    const found = fields(entry.format, line);
    if (found.length === 1) return words(language, found[0]);
    const values = entry.value.split(', ');
    let next = 0;
    return found.map((field) => {
        if (field.width === undefined) return words(language, field);
        return message(language, 'field', {
            format: field.conversion,
            value: values[next++] || '',
            words: words(language, field),
        });
    }).join('. ');
}

function box(className, start, length) {
    const element = document.createElement('span');
    element.className = className;
    element.style.setProperty('--column', start);
    element.style.setProperty('--length', length);
    return element;
}

// The report: a list of its lines, which a reader picks one of at a time
// (a listbox, to a screen reader), each with a picture of its conversions,
// its format, values and note, and what it did in words.
const figure = document.createElement('ol');
figure.className = 'report';
figure.setAttribute('role', 'listbox');
figure.hidden = true;
let options = [];

let outcome = null;
let described = false;
let tried = false;

function pick(option, focus = true) {
    for (const o of options) {
        o.setAttribute('aria-selected', String(o === option));
        o.tabIndex = o === option ? 0 : -1;
    }
    if (focus) option.focus();
    if (tried) tryLine(options.indexOf(option));
}

figure.addEventListener('click', (event) => {
    const option = event.target.closest('[role="option"]');
    if (option) pick(option);
});
figure.addEventListener('keydown', (event) => {
    const at = options.indexOf(document.activeElement);
    if (at < 0) return;
    const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: options.length - 1, PageDown: at + 5, PageUp: at - 5 }[event.key];
    if (to === undefined) return;
    event.preventDefault();
    pick(options[Math.max(0, Math.min(options.length - 1, to))]);
});

// LINE in a span of its own, with a place for its picture over it.
function lineOf(line) {
    const text = document.createElement('span');
    text.className = 'line';
    const characters = document.createElement('span');
    characters.className = 'text';
    characters.textContent = line;
    const picture = document.createElement('span');
    picture.className = 'picture';
    picture.setAttribute('aria-hidden', 'true');
    text.append(characters, picture);
    return text;
}

// The lines of REPORT, each with a place for its picture, its label and
// its words.
function draw(report) {
    options = report.replace(/\n$/, '').split('\n').map((line, row) => {
        const option = document.createElement('li');
        option.setAttribute('role', 'option');
        option.setAttribute('aria-selected', 'false');
        option.tabIndex = row === 0 ? 0 : -1;
        option.id = `line-${row + 1}`;
        const text = lineOf(line);
        // When the report is first painted, to tools/page-benchmark.mjs.
        if (row === 0) text.setAttribute('elementtiming', 'report');
        const label = document.createElement('span');
        label.className = 'label';
        const said = document.createElement('span');
        said.className = 'words';
        said.id = `words-${row + 1}`;
        said.setAttribute('aria-hidden', 'true');
        option.setAttribute('aria-describedby', said.id);
        option.append(text, label, said);
        return option;
    });
    figure.replaceChildren(...options);
}

// The boxes (kind, start, length) over LINE, which line ROW's format of
// the table wrote: the cells of each field, its fill and the digits its
// precision asked for.
function lineBoxes(row, line) {
    const format = rows[row] && rows[row].format;
    if (!format || !format.includes('%')) return [];
    return fields(format, line).flatMap((f) => [
        f.width ? ['cells', f.start, f.width] : null,
        f.fill ? ['fill', f.start, f.fill] : null,
        f.digits !== null && f.digits !== undefined ? ['digits', f.digits, f.precision] : null,
    ].filter(Boolean));
}

// The picture over each line.
function drawPictures() {
    options.forEach((option, row) => {
        const picture = option.querySelector('.picture');
        for (const [kind, start, length] of lineBoxes(row, option.querySelector('.text').textContent)) {
            picture.append(box(kind, start, length));
        }
    });
}

// Beside each line, the format, values and note of the table of LANGUAGE,
// and what the line's conversions did.
function describe(language) {
    options.forEach((option, row) => {
        const entry = { format: '', value: '', ...rows[row], note: notes[language][row] };
        const label = option.querySelector('.label');
        label.replaceChildren();
        if (entry.format) {
            const code = document.createElement('code');
            code.textContent = entry.format;
            label.append(code);
        }
        for (const [name, text] of [['value', entry.value], ['note', entry.note]]) {
            if (!text) continue;
            const span = document.createElement('span');
            span.className = name;
            span.textContent = text;
            label.append(' ', span);
        }
        const line = option.querySelector('.text').textContent;
        option.querySelector('.words').textContent = explain(language, row, line);
    });
}

// Shows the page in LANGUAGE.
function show(language) {
    document.documentElement.lang = language;
    for (const [l, main] of Object.entries(mains)) main.hidden = l !== language;
    for (const button of buttons) button.setAttribute('aria-pressed', String(button.dataset.language === language));
    const main = mains[language];
    document.title = main.querySelector('h1').textContent;
    main.querySelector('.program').hidden = false;
    // Moved only where it is not there already: moved again, the report
    // is laid out and painted anew.
    const slot = main.querySelector('.slot');
    if (figure.parentElement !== slot) slot.append(figure);
    figure.setAttribute('aria-label', message(language, 'lines'));
    main.querySelector('.status').textContent = message(language, outcome.message, outcome.values);
    if (described) describe(language);
    if (tried) {
        for (const [l, section] of Object.entries(tries)) section.hidden = l !== language;
        fillFields(language);
        ask();
    }
}

if (typeof WebAssembly !== 'object') {
    outcome = { message: 'no-webassembly' };
} else {
    let result = null;
    try {
        result = run(module);
    } catch (error) {
        outcome = { message: 'no-start', values: { reason: error.message || String(error) } };
    }
    if (result && (result.status !== 0 || result.stderr !== '')) {
        outcome = { message: 'failed', values: { status: result.status, error: result.stderr.trim() } };
    } else if (result) {
        outcome = { message: 'done', values: { status: result.status } };
        draw(result.stdout);
        figure.hidden = false;
    }
}

// Try it: numdemo-try answers the learner's format and value, or operands
// for the tables, as the learner types; the question stands in the page's
// address, after #, so that a link opens with it.
const tries = Object.fromEntries(languages.map((l) => [l, mains[l].querySelector('.try')]));
const field = (name) => tries[document.documentElement.lang].querySelector(`.${name}`);
// numdemo's operands, as src/main.cpp has them: the values that the
// table's lines name, and the tables' own.
const operands = { a: '8', b: '3', f: '8', g: '3' };
const asked = { format: '', value: '', ...operands };

// The text a format writes around its one conversion, as C reads the
// format: what stands before it, and after.
function around(format) {
    const text = format.replace(/\\([nt"\\])/g, (_, c) => ({ n: '\n', t: '\t' }[c] || c));
    const m = /%([-+ #0]*)(\d*)(?:\.(\d*))?([diouxXfFeEgG])/.exec(text.replace(/%%/g, '\0\0'));
    if (!m) return null;
    const literal = (t) => t.replace(/%%/g, '%');
    return {
        before: literal(text.slice(0, m.index)),
        after: literal(text.slice(m.index + m[0].length)),
        flags: m[1],
        width: Number(m[2]),
        precision: m[3] === undefined ? null : Number(m[3]),
        conversion: m[4],
    };
}

// The boxes and words of the one field that FORMAT wrote in ANSWER, from
// the answer itself and from the same value written with no width (and,
// for an integer, no precision): what is fill, the sign's place, and the
// digits the precision asked for.
function answerField(language, format, value, answer) {
    const c = around(format);
    if (!c || !answer.startsWith(c.before) || !answer.endsWith(c.after)) return null;
    const start = c.before.length;
    const length = answer.length - c.before.length - c.after.length;
    const bare = (f) => run(tryModule, [`%${f}${c.conversion}`, value]).stdout;
    const flags = c.flags.replace(/0/g, '');
    const precision = c.precision === null ? '' : `.${c.precision}`;
    const natural = bare(`${flags}${precision}`);
    const integer = 'diouxX'.includes(c.conversion);
    const boxes = [];
    const said = [];
    const lengthWords = count(language, 'characters', natural.length);
    if (c.width) boxes.push(['cells', start, c.width]);
    const fill = length - natural.length;
    if (!c.width) {
        said.push(message(language, 'no-width', { length: lengthWords }));
    } else if (fill <= 0) {
        said.push(message(language, length > c.width ? 'wider' : 'exact', { width: c.width, length: lengthWords }));
    } else if (c.flags.includes('-')) {
        boxes.push(['fill', start + length - fill, fill]);
        said.push(message(language, 'fill-right', { width: c.width, length: lengthWords, fill: count(language, 'spaces', fill) }));
    } else if (answer[start + length - natural.length - 1] === ' ' || !/[0-9]/.test(answer[start + fill])) {
        boxes.push(['fill', start, fill]);
        said.push(message(language, 'fill', { width: c.width, length: lengthWords, fill: count(language, 'spaces', fill) }));
    } else {
        // Zeros go after the sign and 0x.
        const prefix = (/^[-+ ]?(?:0[xX])?/.exec(natural) || [''])[0].length;
        boxes.push(['fill', start + prefix, fill]);
        said.push(message(language, 'zero-fill', { width: c.width, length: lengthWords, zeros: count(language, 'zeros', fill) }));
    }
    const at = start + Math.max(fill, 0) * (c.flags.includes('-') ? 0 : 1);
    if (/[+ ]/.test(c.flags) && 'difFeEgG'.includes(c.conversion) && /^[-+ ]/.test(natural)) {
        boxes.push(['sign', c.flags.includes('-') || answer[start] !== '0' ? at : start, 1]);
        said.push(message(language, 'sign'));
    }
    if (c.precision !== null && integer) {
        const added = natural.length - bare(flags).length;
        if (added > 0) {
            const prefix = (/^[-+ ]?(?:0[xX])?/.exec(natural) || [''])[0].length;
            boxes.push(['digits', at + prefix, added]);
            said.push(message(language, 'precision-zeros', { precision: c.precision, zeros: count(language, 'zeros', added) }));
        }
    } else if (c.precision !== null) {
        const mantissa = /^[-+ ]?(\d*)\.?(\d*)/.exec(natural);
        const point = natural.indexOf('.');
        if ('gG'.includes(c.conversion)) {
            const digits = /[1-9][\d.]*/.exec(mantissa[0]);
            if (digits) boxes.push(['digits', at + digits.index, digits[0].replace(/\.$/, '').length]);
            said.push(message(language, 'significant', { digits: count(language, 'digits', Math.max(c.precision, 1)) }));
        } else if (c.precision === 0) {
            said.push(message(language, 'whole'));
        } else if (point >= 0) {
            boxes.push(['digits', at + point + 1, c.precision]);
            said.push(message(language, 'precision', { digits: count(language, 'digits', c.precision) }));
        }
    }
    return { boxes, words: said.join('; ') };
}

// The boxes of each line of the tables, by the formats of numdemo's, from
// the empty line before their first header on.
function tableBoxes(answer) {
    return answer.replace(/\n$/, '').split('\n').map((line, i) => lineBoxes(13 + i, line));
}

// ANSWER in WHERE, a line to a row, with each line's boxes (kind, start,
// length) of BOXES over it, and WORDS under it.
function drawAnswer(where, answer, boxes, words, label) {
    const list = document.createElement('ol');
    list.className = 'report';
    list.setAttribute('aria-label', label);
    answer.replace(/\n$/, '').split('\n').forEach((line, i) => {
        const item = document.createElement('li');
        const text = lineOf(line);
        const picture = text.querySelector('.picture');
        for (const [kind, start, length] of boxes[i] || []) picture.append(box(kind, start, length));
        item.append(text);
        list.append(item);
    });
    const said = document.createElement('p');
    said.className = 'said';
    said.textContent = words;
    where.replaceChildren(list, ...(words ? [said] : []));
}

// The boxes of the one field of an answer, counted over the whole answer,
// a line's each on its line.
function linesOf(answer, drawn) {
    const boxes = [];
    let offset = 0;
    answer.replace(/\n$/, '').split('\n').forEach((line, i) => {
        boxes[i] = drawn ? drawn.boxes.filter(([, start]) => start >= offset && start <= offset + line.length)
            .map(([kind, start, length]) => [kind, start - offset, length]) : [];
        offset += line.length + 1;
    });
    return boxes;
}

// What numdemo-try said, SAID, in LANGUAGE: matched against its messages
// as the English page has them, {1} and on standing for what it puts in,
// and said as the same message of LANGUAGE's; as it is if none matches.
function refused(language, said) {
    const own = [...mains[language].querySelectorAll('[data-refusal]')];
    for (const [i, english] of [...mains.en.querySelectorAll('[data-refusal]')].entries()) {
        const values = matchRefusal(english.textContent, said);
        if (!values || !own[i]) continue;
        const word = (value) => (value === 'the value' ? message(language, 'the value') : value);
        return own[i].textContent.replace(/\{(\d)\}/g, (_, name) => word(values[name]));
    }
    return said;
}

// Asks numdemo-try the question in the fields, and shows its answer, or
// why it refused, in place of the last one.
function ask() {
    const language = document.documentElement.lang;
    const section = tries[language];
    const [formatRefusal, tablesRefusal] = section.querySelectorAll('.refusal');
    const [formatAnswer, tablesAnswer] = section.querySelectorAll('.answer');
    for (const name of Object.keys(asked)) asked[name] = field(name).value;
    const questions = [
        [[asked.format, asked.value], formatRefusal, formatAnswer, 'answer'],
        [['--divide', asked.a, asked.b, asked.f, asked.g], tablesRefusal, tablesAnswer, 'tables'],
    ];
    for (const [args, refusal, where, label] of questions) {
        const { status, stdout, stderr } = run(tryModule, args);
        if (status === 0) {
            refusal.textContent = '';
            if (label === 'answer') {
                const drawn = answerField(language, asked.format, asked.value, stdout);
                drawAnswer(where, stdout, linesOf(stdout, drawn), drawn ? drawn.words : '', message(language, label));
            } else {
                drawAnswer(where, stdout, tableBoxes(stdout), '', message(language, label));
            }
        } else {
            refusal.textContent = refused(language, stderr.replace(/^numdemo-try: /, '').trim());
            where.replaceChildren();
        }
    }
    const hash = new URLSearchParams(asked).toString();
    if (location.hash.slice(1) !== hash) history.replaceState(null, '', `#${hash}`);
}

// The fields in LANGUAGE's section, as asked.
function fillFields(language) {
    for (const [name, value] of Object.entries(asked)) tries[language].querySelector(`.${name}`).value = value;
}

// Line ROW's question: its format and value, as the table names them;
// for a line of the tables, numdemo's own operands. False for a line with
// no conversion.
function askLine(row) {
    const entry = rows[row];
    if (!entry || !entry.format.includes('%')) return false;
    if (entry.value && !entry.value.includes(',')) {
        asked.format = entry.format;
        asked.value = operands[entry.value] || entry.value;
    } else {
        Object.assign(asked, operands);
    }
    return true;
}

// A line picked: its question into the fields, answered.
function tryLine(row) {
    if (!askLine(row)) return;
    fillFields(document.documentElement.lang);
    ask();
}

for (const button of buttons) button.addEventListener('click', () => show(button.dataset.language));
document.querySelector('.languages').hidden = false;
const wanted = navigator.languages.map((l) => l.split('-')[0]).find((l) => languages.includes(l));
show(wanted || 'en');
// The report first; the pictures, labels and words of its lines once it is
// on the screen.
requestAnimationFrame(() => setTimeout(() => {
    if (!options.length) return;
    drawPictures();
    described = true;
    describe(document.documentElement.lang);
    // Then the form, whose module is inflated and compiled only now.
    const inflated = new Blob([deflatedTry]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    new Response(inflated).arrayBuffer().then((bytes) => WebAssembly.compile(bytes)).then(startTrying);
}));

let tryModule = null;
function startTrying(compiledTry) {
    tryModule = compiledTry;
    const linked = new URLSearchParams(location.hash.slice(1));
    for (const name of Object.keys(asked)) if (linked.has(name)) asked[name] = linked.get(name);
    if (!linked.has('format')) askLine(2);
    for (const section of Object.values(tries)) {
        for (const input of section.querySelectorAll('input')) input.addEventListener('input', ask);
    }
    tried = true;
    show(document.documentElement.lang);
}
