// The page as the browser laid it out, measured in the page, and what the
// tests read from that: the report as it stands on the screen, character
// by character, and the picture over it, box by box, in columns of the
// characters under it.

// Runs in the page: waits until the page has drawn the pictures, labels
// and words, which it does in the frame after the report's, and then, for
// a page that shows a report, until its form has answered (the module
// that answers is inflated and compiled then), five seconds at most.
export function settled() {
    return new Promise((done) => {
        requestAnimationFrame(() => setTimeout(() => {
            const report = document.querySelector('main:not([hidden]) .program .report');
            if (!report || report.hidden) {
                done();
                return;
            }
            const started = Date.now();
            const poll = setInterval(() => {
                if (document.querySelector('main:not([hidden]) .try:not([hidden])') || Date.now() - started > 5000) {
                    clearInterval(poll);
                    done();
                }
            }, 10);
        }, 0));
    });
}

// Runs in the page (its source is sent to the browser): for each line of
// the report shown, its text, where each of its characters stands (from
// the text's own layout, a Range a character), and where each box of its
// picture, its label and its words stand; of the report, or of the
// answer to the question in the form WITHIN (".answer").
export function layout(within = '.program') {
    const box = (element) => {
        const r = element.getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    };
    const visible = (element) => Boolean(element) && element.getClientRects().length > 0
        && getComputedStyle(element).visibility !== 'hidden';
    const main = document.querySelector('main:not([hidden])');
    const place = main && main.querySelector(within);
    const report = place && place.querySelector('.report');
    const options = report && visible(report) ? [...report.querySelectorAll(':scope > li')] : [];
    const legend = main && main.querySelector('.legend');
    return {
        language: document.documentElement.lang,
        width: document.documentElement.clientWidth,
        scrollWidth: document.documentElement.scrollWidth,
        status: main ? main.querySelector('.status').textContent : '',
        refusal: main ? [...main.querySelectorAll('.try .refusal')].map((r) => r.textContent).join('') : '',
        fields: main ? Object.fromEntries([...main.querySelectorAll('.try input')].map((i) => [i.className, i.value])) : {},
        address: location.hash,
        report: report && visible(report) ? box(report) : null,
        legend: visible(legend) ? box(legend) : null,
        resources: performance.getEntriesByType('resource').map((e) => e.name),
        lines: options.map((option) => {
            const text = option.querySelector('.text');
            const characters = [];
            const node = text.firstChild;
            for (let i = 0; node && i < node.length; i++) {
                const range = document.createRange();
                range.setStart(node, i);
                range.setEnd(node, i + 1);
                characters.push(box(range));
            }
            const label = option.querySelector('.label') || document.createElement('span');
            const words = option.querySelector('.words') || report.parentElement.querySelector('.said') || document.createElement('span');
            return {
                text: text.textContent,
                rendered: text.innerText,
                characters,
                line: box(option.querySelector('.line')),
                boxes: [...option.querySelectorAll('.picture > span')].map((b) => ({ kind: b.className, ...box(b) })),
                label: label.textContent.replace(/\s+/g, ' ').trim(),
                labelBox: visible(label) ? box(label) : null,
                selected: option.getAttribute('aria-selected') === 'true',
                focused: document.activeElement === option,
                words: words.textContent,
                wordsShown: visible(words),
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
        const width = first.right - first.left;
        line.characters.forEach((c, column) => {
            if (Math.abs(c.top - first.top) > 1) {
                problems.push(`line ${n}: character ${column + 1} is not on the line's row (it wraps)`);
            } else if (Math.abs(c.left - (first.left + column * width)) > 1 || Math.abs(c.right - c.left - width) > 0.5) {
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
// character, or that does not cover the line's characters from top to
// bottom within its own row.
export function picture(line, n) {
    const edges = line.characters.map((c) => c.left);
    if (line.characters.length) edges.push(line.characters[line.characters.length - 1].right);
    const top = Math.min(...line.characters.map((c) => c.top));
    const bottom = Math.max(...line.characters.map((c) => c.bottom));
    const problems = [];
    const boxes = line.boxes.map((b) => {
        const from = edges.findIndex((x) => Math.abs(x - b.left) <= 1);
        const to = edges.findIndex((x) => Math.abs(x - b.right) <= 1);
        if (from < 0 || to < 0) {
            problems.push(`line ${n}: the ${b.kind} box, ${b.left.toFixed(1)} to ${b.right.toFixed(1)} px, has an edge `
                + `off the characters' edges (${edges.map((x) => x.toFixed(1)).join(' ')})`);
        }
        if (b.top > top + 1 || b.bottom < bottom - 1 || b.top < line.line.top - 1 || b.bottom > line.line.bottom + 1) {
            problems.push(`line ${n}: the ${b.kind} box, ${b.top.toFixed(1)} to ${b.bottom.toFixed(1)} px from the top, `
                + `is not on the line's row (${top.toFixed(1)} to ${bottom.toFixed(1)})`);
        }
        return `${b.kind} ${from}-${to}`;
    });
    return { boxes, problems };
}
