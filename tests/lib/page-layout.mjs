// The page as the browser laid it out, measured in the page, and what the
// tests read from that: the report as it stands on the screen, character
// by character, and the picture over it, box by box, in columns of the
// characters under it.

// Runs in the page: waits until the page has done all it does when it
// opens (its report's section is busy, to a screen reader, until then),
// ten seconds at most.
export function settled() {
    return new Promise((done) => {
        const started = Date.now();
        const poll = setInterval(() => {
            const busy = document.querySelector('main:not([hidden]) .program[aria-busy]');
            if (!busy || Date.now() - started > 10000) {
                clearInterval(poll);
                done();
            }
        }, 10);
    });
}

// Runs in the page (its source is sent to the browser): for each line of
// the report shown, its text, where each of its characters stands (from
// the text's own layout, a Range a character), and where each box of its
// picture, its label and its words stand; of the report, or of the
// answer to the question in the form WITHIN (".answer"); and what the
// form shows: its fields, its refusal and the fields it marks as wrong,
// an expression's steps.
export function layout(within = '.program') {
    const box = (element) => {
        const r = element.getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    };
    const visible = (element) => Boolean(element) && element.getClientRects().length > 0
        && getComputedStyle(element).visibility !== 'hidden';
    const text = (element) => (element ? element.textContent : '');
    const main = document.querySelector('main:not([hidden])');
    const place = main && main.querySelector(within);
    const report = place && place.querySelector('.report');
    const options = report && visible(report) ? [...report.querySelectorAll(':scope > li')] : [];
    const legend = main && main.querySelector('.legend');
    return {
        language: document.documentElement.lang,
        width: document.documentElement.clientWidth,
        scrollWidth: document.documentElement.scrollWidth,
        status: text(main && main.querySelector('.status')),
        refusal: text(main && main.querySelectorAll('.try .refusal')[0]),
        tablesRefusal: text(main && main.querySelectorAll('.try .refusal')[1]),
        fields: main ? Object.fromEntries([...main.querySelectorAll('.try input')].map((i) => [i.className, i.value])) : {},
        address: location.hash,
        report: report && visible(report) ? box(report) : null,
        legend: visible(legend) ? box(legend) : null,
        resources: performance.getEntriesByType('resource').map((e) => e.name),
        steps: main ? [...main.querySelectorAll('.try .steps > li')].map((step) => step.textContent.replace(/\s+/g, ' ').trim()) : [],
        // Whether a step stands out past the steps' own box, or the box past
        // the page's width.
        stepsCut: main ? [...main.querySelectorAll('.try .steps')].some((list) => list.scrollWidth > list.clientWidth + 1
            || list.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5) : false,
        invalid: main ? [...main.querySelectorAll('.try input[aria-invalid="true"]')]
            .filter((i) => main.querySelector(`#${i.getAttribute('aria-describedby')}`)).map((i) => i.className) : [],
        lines: options.map((option) => {
            const text = option.querySelector('.text');
            // Each character, a Range of its own, through every text node of
            // the line (a box is a span of its characters).
            const characters = [];
            const walker = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                // A character beyond the 16 bits of one unit is two of them,
                // each with the character's place.
                for (let i = 0; i < node.length;) {
                    const units = node.data.codePointAt(i) > 0xffff ? 2 : 1;
                    const range = document.createRange();
                    range.setStart(node, i);
                    range.setEnd(node, i + units);
                    for (let k = 0; k < units; k++) characters.push(box(range));
                    i += units;
                }
            }
            // The boxes field by field: its cells, drawn after it from its
            // start, as wide as its ::after is; then its parts' boxes.
            const boxes = [...text.querySelectorAll('.field')].flatMap((field) => {
                const cells = [];
                if (field.classList.contains('cells')) {
                    const r = box(field);
                    cells.push({ kind: 'cells', ...r, right: r.left + parseFloat(getComputedStyle(field, '::after').width) });
                }
                return [...cells, ...[...field.querySelectorAll('.box')].map((b) => ({ kind: b.classList[1], ...box(b) }))];
            });
            const label = option.querySelector('.label') || document.createElement('span');
            const words = option.querySelector('.words') || report.parentElement.querySelector('.said') || document.createElement('span');
            return {
                text: text.textContent,
                rendered: text.innerText,
                characters,
                line: box(option.querySelector('.line')),
                boxes,
                label: label.textContent.replace(/\s+/g, ' ').trim(),
                labelBox: visible(label) ? box(label) : null,
                selected: option.getAttribute('aria-selected') === 'true',
                focused: document.activeElement === option,
                words: words.textContent,
                wordsShown: visible(words),
                wordsBox: visible(words) ? box(words) : null,
            };
        }),
    };
}

// The lines as they stand on the screen, or what is wrong with them: each
// character of a line on the line's one row, the rows in order one under
// the other, and every character, spaces too, as wide as the others.
export function shownLines(lines) {
    const problems = [];
    let above = -Infinity;
    lines.forEach((line, i) => {
        const n = i + 1;
        if (line.rendered !== line.text) {
            problems.push(`line ${n} is rendered ${JSON.stringify(line.rendered)}, not ${JSON.stringify(line.text)}`);
        }
        if (line.line.top < above - 1) problems.push(`line ${n} stands above the line before it`);
        above = line.line.bottom;
        const [first] = line.characters;
        if (!first) return;
        // A tab, a wide character or a combining accent stands where it
        // stands: the columns are checked of lines of ASCII alone.
        // eslint-disable-next-line no-control-regex
        const columns = /^[ -~]*$/.test(line.text);
        const width = first.right - first.left;
        line.characters.forEach((c, column) => {
            if (Math.abs(c.top - first.top) > 1) {
                problems.push(`line ${n}: character ${column + 1} is not on the line's row (it wraps)`);
            } else if (columns && (Math.abs(c.left - (first.left + column * width)) > 1 || Math.abs(c.right - c.left - width) > 0.5)) {
                problems.push(`line ${n}: character ${column + 1} (${JSON.stringify(line.text[column])}) stands at `
                    + `${c.left.toFixed(1)} px, not at column ${column + 1} (${(first.left + column * width).toFixed(1)} px)`);
            }
        });
    });
    return { text: lines.map((l) => `${l.text}\n`).join(''), problems };
}

// The picture of LINE in columns, "cells 0-15" for a box from the left
// edge of the first character to the right edge of the fifteenth, or what
// is wrong: a box whose edge is more than a pixel off every edge of a
// character, or that does not cover the characters it is for from top to
// bottom within the line's own row.
export function picture(line, n) {
    const edges = line.characters.map((c) => c.left);
    if (line.characters.length) edges.push(line.characters[line.characters.length - 1].right);
    const problems = [];
    const boxes = line.boxes.map((b) => {
        const from = edges.findIndex((x) => Math.abs(x - b.left) <= 1);
        const to = edges.findIndex((x) => Math.abs(x - b.right) <= 1);
        if (from < 0 || to < 0) {
            problems.push(`line ${n}: the ${b.kind} box, ${b.left.toFixed(1)} to ${b.right.toFixed(1)} px, has an edge `
                + `off the characters' edges (${edges.map((x) => x.toFixed(1)).join(' ')})`);
        }
        const under = line.characters.slice(Math.max(from, 0), Math.max(to, from + 1));
        const top = Math.min(...under.map((c) => c.top));
        const bottom = Math.max(...under.map((c) => c.bottom));
        if (b.top > top + 1 || b.bottom < bottom - 1 || b.top < line.line.top - 1 || b.bottom > line.line.bottom + 1) {
            problems.push(`line ${n}: the ${b.kind} box, ${b.top.toFixed(1)} to ${b.bottom.toFixed(1)} px from the top, `
                + `is not on its characters' row (${top.toFixed(1)} to ${bottom.toFixed(1)})`);
        }
        return `${b.kind} ${from}-${to}`;
    });
    return { boxes, problems };
}
