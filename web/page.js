// The page's script, run by start.js once the report is on the screen. The
// report stands in the page as the program wrote it when the page was made
// (build-page.mjs put it there); this runs numdemo.wasm again, here, and
// says whether it wrote the same, showing what it wrote where it did not.
// Then it asks numdemo-try.wasm what each character of each line is (its
// explanation, src/explain.cpp) and draws and says that: boxes on the
// characters, words for a line picked. Under the report, Try it:
// numdemo-try answers the reader's own format and value, or operands for
// the tables, explained the same way. The modules and the table of the
// report's formats and values are put in by build-page.mjs.

import deflatedModule from 'numdemo.wasm';
import deflatedTry from 'numdemo-try.wasm';
import { readExplanation, readRefusal } from './explanation.mjs';
import { busy, buttons, guides, languages, mains, showLanguage } from './shown.mjs';
import { run } from './run.mjs';

/* global NUMDEMO_TABLE */
// Each line's format and values, as doc/conversions.txt has them.
const { rows } = NUMDEMO_TABLE;

const language = () => document.documentElement.lang;
// Whether Try it has started: its module compiled, its fields answered.
let trying = false;

function message(lang, name, values = {}) {
    const element = mains[lang].querySelector(`[data-message="${name}"]`);
    return element ? element.textContent.replace(/\{(\w+)\}/g, (_, key) => values[key]) : '';
}

// "5 spaces", "1 space": COUNT of NAME in LANG, whose message holds the
// forms, apart by " | ", that the language has for whole numbers, in the
// order one, few, other.
const plurals = {};
function count(lang, name, n) {
    if (!plurals[lang]) {
        const rules = new Intl.PluralRules(lang);
        const used = new Set(Array.from({ length: 200 }, (_, i) => rules.select(i)));
        plurals[lang] = { rules, order: ['zero', 'one', 'two', 'few', 'many', 'other'].filter((c) => used.has(c)) };
    }
    const { rules, order } = plurals[lang];
    const forms = message(lang, name, { count: n }).split(' | ');
    return forms[order.indexOf(rules.select(n))] || forms[forms.length - 1];
}

// What the conversion of FIELD did, in LANG, from what numdemo-try said
// of it; TEXT is the line it stands in, LINE's.
function words(lang, field, text) {
    const say = (name, values) => message(lang, name, values);
    const part = (kind) => field.parts.find((p) => p.kind === kind);
    const shown = (p) => text.slice(p.start, p.start + p.length);
    const said = [];
    const fill = part('fill');
    const sign = part('sign');
    const prefix = part('prefix');
    if (field.width === undefined) {
        said.push(say('no-width', { length: count(lang, 'characters', field.length) }));
    } else {
        const length = count(lang, 'characters', field.natural);
        const width = field.width;
        if (!fill) {
            said.push(say(field.natural > width ? 'wider' : 'exact', { width, length }));
        } else if (fill.more[0] === 'zeros') {
            said.push(say('zero-fill', { width, length, zeros: count(lang, 'zeros', fill.length) }));
            if (sign && prefix) said.push(say('zeros-after-both', { prefix: shown(prefix) }));
            else if (prefix) said.push(say('zeros-after-prefix', { prefix: shown(prefix) }));
            else if (sign) said.push(say('zeros-after-sign'));
        } else {
            said.push(say(fill.more[0] === 'right' ? 'fill-right' : 'fill', { width, length, fill: count(lang, 'spaces', fill.length) }));
        }
    }
    if (sign) said.push(say(`sign-${sign.more[0]}`));
    if (prefix) said.push(say('prefix', { prefix: shown(prefix) }));
    const zeros = part('zeros');
    if (zeros) said.push(say('precision-zeros', { precision: field.precision, zeros: count(lang, 'zeros', zeros.length) }));
    if (field.noDigits) said.push(say('no-digits'));
    const special = part('special');
    const fraction = part('fraction');
    const exponent = part('exponent');
    const significant = part('significant');
    if (special) {
        said.push(say(special.more[0], { text: shown(special) }));
    } else if (significant) {
        said.push(say(`style-${field.style}`, { asked: count(lang, 'digits', Number(significant.more[0])), power: field.power }));
        const { zeros: dropped, point } = field.dropped || { zeros: 0, point: false };
        if (dropped && point) said.push(say('dropped-both', { zeros: count(lang, 'zeros', dropped) }));
        else if (dropped) said.push(say('dropped-zeros', { zeros: count(lang, 'zeros', dropped) }));
        else if (point) said.push(say('dropped-point'));
    } else if (exponent) {
        const values = { exponent: shown(exponent), power: exponent.more[0] };
        said.push(fraction ? say('exponent', { ...values, digits: count(lang, 'digits', fraction.length) })
            : say('exponent-whole', values));
    } else if (fraction) {
        said.push(say(field.defaultPrecision ? 'precision-default' : 'precision', { digits: count(lang, 'digits', field.precision) }));
    } else if (field.type === 'double') {
        // (Where # kept the point, it says so itself.)
        said.push(say(part('point') ? 'rounded-whole' : 'whole'));
    }
    const alternate = part('alternate');
    if (alternate) said.push(say(`alternate-${alternate.more[0]}`));
    if (field.rounded) {
        const { how, digit, halfway } = field.rounded;
        // The double, where it is not the value as written, and how the
        // precision rounded it.
        if (field.exact !== field.value) said.push(say('held', { exact: field.exact }));
        if (how === 'exact') {
            if (field.exact !== field.value) said.push(say('rounded-exact'));
        } else if (halfway) {
            said.push(say('rounded-half', { direction: say(how) }));
        } else {
            said.push(say(`rounded-${how}`, { digit }));
        }
    }
    for (const { flag, why } of field.unchanged) {
        const name = flag === 'space' ? say('the flag space') : flag;
        said.push(say(`unchanged-${flag}-${why}`, { precision: field.precision }) || say(`unchanged-flag-${why}`, { flag: name }));
    }
    return said.join('; ');
}

// The lines of an explanation's answer, each with what stands on it: its
// text, its fields and its %% (their places counted from the line's
// start), and whether a puts wrote it.
function explainedLines(explanation) {
    const lines = [];
    let start = 0;
    for (const text of explanation.answer.replace(/\n$/, '').split('\n')) {
        const end = start + text.length;
        const on = (p) => p.start >= start && p.start <= end;
        const moved = (p) => ({ ...p, start: p.start - start });
        lines.push({
            text,
            fields: explanation.fields.filter(on).map((f) => ({ ...moved(f), parts: f.parts.map(moved) })),
            percents: explanation.percents.filter(on).map(moved),
            puts: explanation.puts.some((p) => start >= p.start && start <= p.start + p.length),
        });
        start = end + 1;
    }
    return lines;
}

// Everything said of LINE, in LANG.
function lineWords(lang, line) {
    if (line.puts) return message(lang, line.text === '' ? 'puts-empty' : 'puts-text');
    if (line.fields.length === 1 && !line.percents.length && !line.fields[0].name) return words(lang, line.fields[0], line.text);
    const said = [...line.fields.map((f) => ({ at: f.start, text: message(lang, 'field', {
        format: f.conversion,
        value: f.name ? message(lang, 'named', { name: f.name, value: f.value }) : f.value,
        words: words(lang, f, line.text),
    }) })), ...line.percents.map((p) => ({ at: p.start, text: message(lang, 'percent') }))];
    return said.sort((x, y) => x.at - y.at).map((s) => s.text).join('. ');
}

// The boxes over LINE, a field at a time: the field's place and the width
// it asked for, and the boxes of its parts (kind, start, length), none of
// them overlapping: its fill, sign and prefix, the digits its precision
// asked for, its exponent.
function lineBoxes(line) {
    return line.fields.filter((f) => f.length > 0).map((f) => {
        const part = (kind) => f.parts.find((p) => p.kind === kind);
        const box = (kind, p) => (p && p.length ? [[kind, p.start, p.length]] : []);
        // What # wrote: 0x, a first 0, or a point (the zeros %g keeps with it
        // are the precision's).
        const alternate = part('alternate');
        const boxes = [...box('fill', part('fill')), ...box('sign', part('sign')), ...box('alternate', part('prefix')),
            ...box('alternate', alternate && alternate.more[0] === 'point' ? alternate : null)];
        const digits = part('digits');
        if (part('significant')) {
            boxes.push(...box('precision', part('significant')));
        } else if (part('fraction')) {
            boxes.push(...box('precision', part('fraction')));
        } else if (f.type !== 'double' && f.precision !== undefined && digits) {
            // An integer's precision asks for its digits, zeros in front.
            const from = (part('zeros') || digits).start;
            boxes.push(['precision', from, digits.start + digits.length - from]);
        }
        boxes.push(...box('exponent', part('exponent')));
        return { start: f.start, length: f.length, width: f.width, boxes };
    });
}

// The characters of TEXT from FROM to TO, with each of BOXES (kind, start,
// length) a span of its own: what goes into an element, in order.
function spans(text, from, to, boxes) {
    const made = [];
    let at = from;
    for (const [kind, start, length] of [...boxes].sort((x, y) => x[1] - y[1])) {
        const end = Math.min(start + length, to);
        if (end <= Math.max(start, at)) continue;
        if (start > at) made.push(text.slice(at, start));
        const span = document.createElement('span');
        span.className = `box ${kind}`;
        span.textContent = text.slice(Math.max(start, at), end);
        made.push(span);
        at = end;
    }
    if (at < to) made.push(text.slice(at, to));
    return made;
}

// The line element ELEMENT (.line, with its .text) drawn with the boxes of
// its FIELDS: each field a span of its characters, its parts' boxes spans
// within it, and over it the cells of its width, one character each (a
// field is digits, signs and letters of ASCII, each a ch wide). A box
// stands on its characters so in any font, whatever stands before them.
function drawLine(element, fields) {
    const text = element.querySelector('.text');
    const line = text.textContent;
    const made = [];
    let at = 0;
    for (const f of fields) {
        if (f.start > at) made.push(line.slice(at, f.start));
        const field = document.createElement('span');
        field.className = 'field';
        field.append(...spans(line, f.start, f.start + f.length, f.boxes));
        if (f.width !== undefined) {
            field.classList.add('cells');
            field.style.setProperty('--cells', f.width);
        }
        made.push(field);
        at = f.start + f.length;
    }
    if (at < line.length) made.push(line.slice(at));
    text.replaceChildren(...made);
}

// A line's row: its text in a span of its own, and the span for its words.
function lineElement(text) {
    const element = document.createElement('span');
    element.className = 'line';
    const characters = document.createElement('span');
    characters.className = 'text';
    characters.textContent = text;
    element.append(characters);
    return element;
}

// LIST, an <ol>, made a list of lines that a reader picks one of at a time
// (a listbox, to a screen reader): each with the words that picking shows.
// ONPICK hears the line the reader picked, by its number from 0; select
// picks one without it. Where KEEPS says so, the focus that comes into the
// list from outside it picks nothing.
function pickable(list, label, onpick = () => {}, keeps = () => false) {
    list.setAttribute('role', 'listbox');
    list.setAttribute('aria-label', label);
    const options = [...list.children];
    options.forEach((option, i) => {
        option.setAttribute('role', 'option');
        option.setAttribute('aria-selected', 'false');
        option.tabIndex = i === 0 ? 0 : -1;
        if (!option.querySelector('.words')) {
            const said = document.createElement('span');
            said.className = 'words';
            said.id = `${option.id || `${list.id}-${i}`}-words`;
            said.setAttribute('aria-hidden', 'true');
            option.setAttribute('aria-describedby', said.id);
            option.append(said);
        }
    });
    const select = (option) => {
        for (const o of options) {
            o.setAttribute('aria-selected', String(o === option));
            o.tabIndex = o === option ? 0 : -1;
        }
    };
    const pick = (option) => {
        if (option.getAttribute('aria-selected') === 'true') return;
        select(option);
        onpick(options.indexOf(option));
    };
    list.addEventListener('click', (event) => {
        const option = event.target.closest('[role="option"]');
        if (option) pick(option);
    });
    // Tab into the list picks the line it focuses, as a click does, and the
    // arrow keys within it.
    list.addEventListener('focusin', (event) => {
        if (event.target.getAttribute('role') !== 'option') return;
        if (options.includes(event.relatedTarget) || !keeps()) pick(event.target);
    });
    list.addEventListener('keydown', (event) => {
        const at = options.indexOf(document.activeElement);
        if (at < 0) return;
        // Space and Enter pick the line, which the focus has picked
        // already: Space does not scroll the page away from it.
        if (event.key === ' ' || event.key === 'Enter') {
            event.preventDefault();
            pick(options[at]);
            return;
        }
        const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: options.length - 1, PageDown: at + 5, PageUp: at - 5 }[event.key];
        if (to === undefined) return;
        event.preventDefault();
        options[Math.max(0, Math.min(options.length - 1, to))].focus();
    });
    return { options, select: (i) => select(options[i]) };
}

// The report as the page was made with it, in each language's section.
const reports = Object.fromEntries(languages.map((l) => [l, mains[l].querySelector('.slot > .report')]));
const builtText = [...reports.en.querySelectorAll('.text')].map((t) => `${t.textContent}\n`).join('');

// The report's lines, made again from TEXT where the program wrote another.
function showReport(text) {
    const lines = text.replace(/\n$/, '').split('\n');
    for (const [lang, list] of Object.entries(reports)) {
        const items = [...list.children];
        lines.forEach((line, i) => {
            let item = items[i];
            if (!item) {
                item = document.createElement('li');
                item.id = `line-${i + 1}-${lang}`;
                item.append(lineElement(''));
                list.append(item);
            }
            item.querySelector('.text').textContent = line;
        });
        for (const extra of items.slice(lines.length)) extra.remove();
    }
}

// What the program wrote here, once it has run; and what it did, as the
// status says it.
let reportText = null;
function say(what) {
    for (const [lang, main] of Object.entries(mains)) main.querySelector('.status').textContent = message(lang, what.message, what.values);
}

// Runs the program BYTES, and says what it did.
function runReport(bytes) {
    let result = null;
    try {
        result = run(bytes);
    } catch (error) {
        say({ message: 'no-start', values: { reason: error.message || String(error) } });
        return;
    }
    if (result.status !== 0 || result.stderr !== '') {
        say({ message: 'failed', values: { status: result.status, error: result.stderr.trim() } });
        return;
    }
    reportText = result.stdout;
    if (reportText !== builtText) showReport(reportText);
    say({ message: reportText === builtText ? 'same' : 'differs', values: { status: result.status } });
}

// Shows the page in LANG, Try it's answers too.
function show(lang) {
    showLanguage(lang);
    if (trying) {
        fillFields(lang);
        ask();
    }
}

// The form's module, numdemo-try, compiled once; and what it says.
let tryModule = null;
// Runs numdemo-try --explain with ARGS: { explanation } or { refusal,
// message }, or { stopped } where the module stops without an answer.
function explain(args) {
    try {
        const { status, stdout, stderr } = run(tryModule, ['--explain', ...args]);
        if (status === 0) return { explanation: readExplanation(stdout) };
        const refusal = readRefusal(stderr);
        if (status === 2 && refusal) return { refusal, message: stderr.split('\n')[0].replace(/^numdemo-try: /, '') };
        return { stopped: stderr.trim() || `exit status ${status}` };
    } catch (error) {
        return { stopped: error.message || String(error) };
    }
}

// numdemo's operands, as src/main.cpp has them: the values that the
// table's lines name, and the tables' own.
const operands = { a: '8', b: '3', f: '8', g: '3' };
const asked = { format: '', value: '', expression: '', ...operands };

// Line ROW's question: its format and value, as the table names them; for
// a row of the tables, its last field's format and expression, as
// numdemo-try named them, and numdemo's own operands. Null for a line that
// puts wrote.
let reportLines = [];
function lineQuestion(row) {
    const line = reportLines[row];
    if (line && line.fields.length && line.fields[0].name) return { ...tablesQuestion(line), ...operands };
    const entry = rows[row];
    // A line that puts wrote has no value.
    if (!entry || !entry.value || entry.value.includes(',')) return null;
    return { format: entry.format, value: operands[entry.value] || entry.value, expression: '' };
}

// Whether Try it holds a question of the reader's own, typed or followed
// in a link, that no line of the report asks: Tab into the report, on its
// way through the page, leaves it there.
function ownQuestion() {
    const asks = (question) => question && Object.entries(question).every(([name, value]) => asked[name] === value);
    return trying && !reportLines.some((_, row) => asks(lineQuestion(row)));
}

// The question of LINE, of the tables: its last field's format and
// expression, as numdemo-try named them.
function tablesQuestion(line) {
    const last = line.fields[line.fields.length - 1];
    return last ? { format: last.conversion, expression: last.name } : null;
}

// The report's pictures and words: numdemo-try asked each line's format
// and value, and the tables for numdemo's operands; a line of the report
// that is not what numdemo-try answered gets neither.
const reportLists = {};
function explainReport() {
    const lines = (reportText ?? builtText).replace(/\n$/, '').split('\n');
    const explainedReport = lines.map(() => null);
    const tables = explain(['--divide', operands.a, operands.b, operands.f, operands.g]).explanation;
    const tableLines = tables ? explainedLines(tables) : [];
    const first = lines.length - tableLines.length;
    lines.forEach((text, row) => {
        let line = null;
        if (row >= first && tableLines[row - first]) {
            line = tableLines[row - first];
        } else {
            const question = lineQuestion(row);
            const answer = question && explain([question.format, question.value]).explanation;
            line = answer && explainedLines(answer)[0];
        }
        if (line && line.text === text) explainedReport[row] = line;
    });
    reportLines = explainedReport;
    for (const [lang, list] of Object.entries(reports)) {
        reportLists[lang] = pickable(list, message(lang, 'lines'), (row) => {
            for (const other of Object.values(reportLists)) other.select(row);
            if (trying) tryLine(row);
        }, ownQuestion);
        list.querySelectorAll(':scope > li').forEach((item, row) => {
            const line = explainedReport[row];
            if (!line) return;
            drawLine(item.querySelector('.line'), lineBoxes(line));
            item.querySelector('.words').textContent = lineWords(lang, line);
        });
    }
}

// Try it: numdemo-try answers the learner's format and value, or operands
// for the tables, as the learner types; the question stands in the page's
// address, after #, so that a link opens with it.
const tries = Object.fromEntries(languages.map((l) => [l, mains[l].querySelector('.try')]));
const input = (name) => tries[language()].querySelector(`input.${name}`);

// The fields in LANG's section, as asked.
function fillFields(lang) {
    for (const [name, value] of Object.entries(asked)) tries[lang].querySelector(`input.${name}`).value = value;
}

// The operators of the steps, as C++ writes them.
const operators = { add: '+', subtract: '-', multiply: '*', divide: '/', remainder: '%', negate: '-', plus: '+' };

// A value of a type, as the steps show it: "int 8".
function typed({ type, value }) {
    const element = document.createElement('span');
    element.className = `typed ${type}`;
    const name = document.createElement('span');
    name.className = 'type';
    name.textContent = type;
    element.append(name, ` ${value}`);
    return element;
}

// Why a step did what it did, in LANG.
function stepWords(lang, step) {
    const [left] = step.operands;
    switch (step.kind) {
    case 'name':
    case 'literal':
    case 'convert':
    case 'negate':
    case 'plus':
    case 'remainder':
        return message(lang, `step-${step.kind}`);
    case 'cast':
        if (left.type === step.type) return message(lang, 'step-cast-same');
        return message(lang, step.type === 'int' ? 'step-cast-int' : 'step-cast-double');
    default:
        if (step.type === 'double') {
            // Where IEEE 754 gives no number, or infinity for two that are
            // finite, the result is no double nearest to an exact one.
            const nan = (value) => /nan/.test(value);
            const infinite = (value) => /inf/.test(value);
            if (nan(step.value)) return message(lang, step.operands.some((o) => nan(o.value)) ? 'step-double-nan-operand' : 'step-double-nan');
            if (infinite(step.value) && !step.operands.some((o) => infinite(o.value))) return message(lang, 'step-double-overflow');
            return message(lang, 'step-double');
        }
        return message(lang, step.kind === 'divide' ? 'step-divide-int' : 'step-int');
    }
}

// The steps of EXPLANATION's expression, in LANG: each the expression with
// its part marked, what was done to which types and values, what it gave,
// and why.
function drawSteps(lang, explanation) {
    const list = document.createElement('ol');
    list.className = 'steps';
    list.setAttribute('aria-label', message(lang, 'steps'));
    const text = explanation.expression;
    for (const step of explanation.steps) {
        const item = document.createElement('li');
        item.className = step.kind;
        const part = document.createElement('code');
        part.className = 'part';
        const marked = document.createElement('mark');
        marked.textContent = text.slice(step.start, step.start + step.length);
        part.append(text.slice(0, step.start), marked, text.slice(step.start + step.length));
        const done = document.createElement('span');
        done.className = 'operation';
        const [left, right] = step.operands;
        if (right) done.append(typed(left), ` ${operators[step.kind]} `, typed(right));
        else if (left && operators[step.kind]) done.append(`${operators[step.kind]} `, typed(left));
        else if (left) done.append(typed(left));
        const result = document.createElement('span');
        result.className = 'result';
        result.append(...(left ? ['→ '] : []), typed(step));
        const why = document.createElement('span');
        why.className = 'why';
        why.textContent = stepWords(lang, step);
        // (Spaces between them, which the grid of the steps does not show.)
        item.append(part, ' ', done, ' ', result, ' ', why);
        list.append(item);
    }
    return list;
}

// The answer of EXPLANATION drawn into WHERE, a line to a row, each with
// its boxes; under it the words of its one field, where it has one, else
// each line's, shown when it is picked (a line of tables picked asks its
// expression, as one of the report's does); PICKED hears which.
function drawAnswer(where, explanation, label, picked = () => {}) {
    const lang = language();
    const lines = explainedLines(explanation);
    const list = document.createElement('ol');
    list.className = 'report';
    list.id = `${where.id}-lines`;
    list.setAttribute('aria-label', label);
    for (const line of lines) {
        const item = document.createElement('li');
        const element = lineElement(line.text);
        drawLine(element, lineBoxes(line));
        item.append(element);
        list.append(item);
    }
    const steps = explanation.steps.length ? [drawSteps(lang, explanation)] : [];
    // An answer of no character at all is said to be one.
    if (explanation.answer === '') list.firstChild.querySelector('.text').dataset.empty = message(lang, 'nothing-written');
    if (explanation.fields.length <= 1) {
        const line = lines.find((l) => l.fields.length) || lines[0];
        const said = document.createElement('p');
        said.className = 'said';
        said.textContent = lineWords(lang, line);
        where.replaceChildren(...steps, list, ...(said.textContent ? [said] : []));
        return;
    }
    pickable(list, label, (row) => picked(lines[row]));
    list.querySelectorAll('.words').forEach((said, i) => { said.textContent = lineWords(lang, lines[i]); });
    // An empty line, to a screen reader, is one.
    list.querySelectorAll(':scope > li').forEach((item, i) => {
        if (lines[i].text === '') item.setAttribute('aria-label', message(lang, 'empty-line'));
    });
    where.replaceChildren(...steps, list);
}

// What a refusal says, by its name, in LANG, with its values: each value,
// the learner's own text, isolated, so that a right-to-left mark in it
// turns no word of the sentence around.
function refusalWords(lang, refusal) {
    const own = mains[lang].querySelector(`[data-refusal="${refusal.name}"]`);
    if (!own) return null;
    const argument = refusal.arguments[0] || '';
    const named = mains[lang].querySelector(`[data-argument="${argument}"]`);
    return own.textContent.split(/(\{\d\})/).map((piece) => {
        const k = /^\{(\d)\}$/.exec(piece)?.[1];
        if (k === undefined) return piece;
        if (k === '0') return named ? named.textContent : argument;
        const value = document.createElement('bdi');
        value.textContent = refusal.values[k - 1];
        return value;
    });
}

// The question's own fields marked as wrong where REFUSAL is about them,
// described by the words that say why.
function markFields(names, refusal, said) {
    for (const name of names) {
        const field = input(name);
        const wrong = Boolean(refusal && refusal.arguments.includes(name));
        // The operands are the tables' too: the tables' question marks them.
        if (!wrong && names.includes('expression') && 'abfg'.includes(name)) continue;
        field.setAttribute('aria-invalid', String(wrong));
        if (wrong) field.setAttribute('aria-describedby', said.id);
        else field.removeAttribute('aria-describedby');
    }
}

// The last questions asked, and their answers, so that a field typed in
// asks only its own question again.
const last = new Map();

// The address is written at most once in 150 ms, with the last question
// asked: a key held down, in the report or in a field, asks faster than
// the engines take, and WebKit refuses a 101st write in 10 seconds, which
// would leave a link of an older question. A new entry of the history
// takes what is still to be written first; Back or Forward drops it.
const address = { due: null, timer: 0, at: -Infinity };
function writeAddress() {
    clearTimeout(address.timer);
    address.timer = 0;
    if (!address.due) return;
    const [state, hash] = address.due;
    address.due = null;
    if (location.hash === hash) return;
    address.at = performance.now();
    history.replaceState(state, '', hash);
}

// Asks numdemo-try the questions in the fields, and shows the answers, or
// why they were refused, in place of the last ones; the address's entry
// of the history holds them, and STATE; TYPED if a field was typed in.
function ask(state = null, typed = false) {
    const lang = language();
    const section = tries[lang];
    const [formatRefusal, tablesRefusal] = section.querySelectorAll('.refusal');
    const [formatAnswer, tablesAnswer] = section.querySelectorAll('.answer');
    for (const name of Object.keys(asked)) asked[name] = input(name).value;
    // An expression, where one is given, in place of the value.
    const expression = asked.expression.trim() !== '';
    input('value').disabled = expression;
    // The field the question leaves out is wrong no more.
    markFields([expression ? 'value' : 'expression'], null, null);
    const questions = [
        expression
            ? [['format', 'expression', 'a', 'b', 'f', 'g'], ['--expression', asked.format, asked.expression, asked.a, asked.b, asked.f, asked.g],
                formatRefusal, formatAnswer, 'answer']
            : [['format', 'value'], [asked.format, asked.value], formatRefusal, formatAnswer, 'answer'],
        [['a', 'b', 'f', 'g'], ['--divide', asked.a, asked.b, asked.f, asked.g], tablesRefusal, tablesAnswer, 'tables'],
    ];
    for (const [names, args, refusalPlace, where, label] of questions) {
        const key = `${lang}\0${args.join('\0')}`;
        if (last.get(where) === key) continue;
        last.set(where, key);
        // A NUL ends a C string: nothing after it would reach the program.
        const nul = names.find((name) => asked[name].includes('\0'));
        const said = nul ? { refusal: { name: 'nul', arguments: [nul], values: [] } } : explain(args);
        // While the learner types, the answer keeps the height it grew to,
        // so that what is below it stays where it was on each keystroke,
        // a refusal of what is half typed among them; a question from
        // outside sets it free.
        if (typed) where.style.minHeight = `${where.offsetHeight}px`;
        if (said.explanation) {
            refusalPlace.textContent = '';
            drawAnswer(where, said.explanation, message(lang, label), (line) => {
                const question = tablesQuestion(line);
                if (question) askNew(question, true);
            });
        } else {
            if (said.stopped) refusalPlace.textContent = message(lang, 'stopped', { reason: said.stopped });
            else refusalPlace.replaceChildren(...(refusalWords(lang, said.refusal) || [said.message]));
            where.replaceChildren();
        }
        markFields(names, said.refusal, refusalPlace);
    }
    const hash = `#${Object.entries(asked).map(([name, value]) => `${name}=${encode(value)}`).join('&')}`;
    address.due = [state, hash];
    if (!address.timer) address.timer = setTimeout(writeAddress, Math.max(0, address.at + 150 - performance.now()));
}

// The value of the address that the page writes for TEXT. (Half of a
// character beyond 16 bits, as typing one may leave for a moment, is none
// in an address.)
const encode = (text) => encodeURIComponent(text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD'));
const decode = (text) => {
    try {
        return decodeURIComponent(text);
    } catch {
        return null;
    }
};

// A value of the address, RAW, as the page writes it (encoded, every % as
// %25) or as a teacher writes a link by hand: a format as it stands where
// it holds no %25, but for the characters outside ASCII that the browser
// writes as %XX, and as few of the last of the space, ", <, > and ` that
// it writes so too as make a format that numdemo-try takes (%20d apples
// is a width, then a space); where none does, and the link is one the
// page writes (PAGES), a format with no % as the page encodes it; the
// others as they stand where they cannot be decoded. A field holds no
// line feed: a format's is put in as its escape, \n, and where another
// field's text holds a control character but a tab, or a format's a
// carriage return, the link's text stands in the field as it is, to be
// refused, not joined up.
function fromLink(name, raw, pages) {
    // A format that numdemo-try refuses as a format.
    const refused = (format) => {
        const { refusal } = explain([format, '0']);
        return Boolean(refusal && refusal.arguments.includes('format'));
    };
    let decoded;
    // (A link of the page's before, where + was a space.)
    if (raw.includes('%25')) decoded = decode(raw.replace(/\+/g, ' '));
    else if (name === 'format' && raw.includes('%')) {
        decoded = raw.replace(/%[c-fC-F][0-9a-fA-F](?:%[89abAB][0-9a-fA-F])+/g, (bytes) => decode(bytes) ?? bytes);
        // The last of the browser's escapes read as what it stands for,
        // then the last two, and so on (of the last eight).
        const escapes = [...decoded.matchAll(/%(?:20|22|3[cCeE]|60)/g)].slice(-8);
        const readings = escapes.map((_, first) => escapes.slice(first).reverse().reduce(
            (read, escape) => read.slice(0, escape.index) + decode(escape[0]) + read.slice(escape.index + 3), decoded)).reverse();
        if (pages && !decode(raw).includes('%')) readings.push(decode(raw));
        if (refused(decoded)) decoded = readings.find((read) => !refused(read)) ?? readings[readings.length - 1] ?? decoded;
    } else decoded = decode(raw);
    if (name === 'format' && decoded !== null) decoded = decoded.replace(/\n/g, '\\n');
    // eslint-disable-next-line no-control-regex
    const unheld = name === 'format' ? /\r/ : /[\x00-\x08\x0a-\x1f]/;
    return decoded === null || unheld.test(decoded) ? raw : decoded;
}

// The question the address holds, into the fields: true if it holds one.
function readAddress() {
    const pairs = location.hash.slice(1).split('&').filter(Boolean).map((pair) => {
        const at = pair.indexOf('=');
        return at < 0 ? [pair, ''] : [pair.slice(0, at), pair.slice(at + 1)];
    });
    const names = Object.keys(asked);
    const linked = Object.fromEntries(pairs.filter(([name]) => names.includes(name)));
    if (!Object.keys(linked).length) return false;
    // The page's own: each value what it writes for the text it stands for.
    const pages = Object.values(linked).every((raw) => decode(raw) !== null && encode(decode(raw)) === raw);
    // What the link does not hold is as the page opens.
    Object.assign(asked, lineQuestion(2), { expression: '' }, operands);
    for (const [name, raw] of Object.entries(linked)) asked[name] = fromLink(name, raw, pages);
    return true;
}

// A question put in from outside the fields, a line picked or a link
// followed, into the fields and answered. A line picked is a new entry of
// the history, and the lines picked after it with it: the question before
// them is one Back away.
function askNew(question, push) {
    Object.assign(asked, question);
    for (const section of Object.values(tries)) {
        for (const where of section.querySelectorAll('.answer')) where.style.minHeight = '';
    }
    fillFields(language());
    // One entry for lines picked one after another, as with the arrow keys.
    const picked = { picked: true };
    if (push) writeAddress();
    if (push && !(history.state && history.state.picked)) history.pushState(picked, '', location.href);
    ask(push ? picked : history.state);
}

function tryLine(row) {
    const question = lineQuestion(row);
    if (question) askNew(question, true);
}

function startTrying(compiled) {
    tryModule = compiled;
    explainReport();
    const linked = readAddress();
    if (!linked) Object.assign(asked, lineQuestion(2));
    for (const section of Object.values(tries)) {
        section.hidden = false;
        for (const field of section.querySelectorAll('input')) field.addEventListener('input', () => ask(null, true));
    }
    // A new question in the address of the open page: a link followed, or
    // Back (each, to the page, a popstate).
    window.addEventListener('popstate', () => {
        address.due = null;
        if (readAddress()) askNew({}, false);
    });
    trying = true;
    show(language());
    // A link to a part of the page (#try-en), not to a question: it stays
    // the address until the form asks again (a field typed in, a line
    // picked, the language changed), and the part, which was not in the
    // page when the browser looked for it, is in view, in the language
    // shown.
    const id = location.hash.slice(1);
    const part = !linked && id
        && (document.getElementById(id.replace(new RegExp(`-(${languages.join('|')})$`), `-${language()}`)) || document.getElementById(id));
    if (part) address.due = null;
    // A link's question, or part, is what its reader came for: in view,
    // unless the reader has scrolled already.
    const linkedTo = linked ? tries[language()] : part;
    if (linkedTo && scrollX === 0 && scrollY === 0) linkedTo.scrollIntoView();
}

// The page stands in the reader's language already (start.js).
for (const button of buttons) button.addEventListener('click', () => show(button.dataset.language));

// BYTES, deflated, inflated.
async function inflate(bytes) {
    const inflated = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(inflated).arrayBuffer());
}

// The report is on the screen when this runs (start.js runs it then): the
// program runs now; then the form's module is inflated and compiled, and
// with it come the pictures and words of the report's lines. Busy, to a
// screen reader (start.js said so), until all that is done.
async function start() {
    if (typeof WebAssembly !== 'object') {
        say({ message: 'no-webassembly' });
        return;
    }
    if (typeof DecompressionStream !== 'function') {
        say({ message: 'no-start', values: { reason: 'this browser has no DecompressionStream' } });
        return;
    }
    runReport(await inflate(deflatedModule));
    let compiled = null;
    try {
        compiled = await WebAssembly.compile(await inflate(deflatedTry));
    } catch {
        return;
    }
    startTrying(compiled);
}
start().finally(() => {
    guides(reportLines.some(Boolean));
    busy(false);
});
