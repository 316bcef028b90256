// Measures, in each browser engine the tests use, how long the page's Try
// it form takes from a keystroke to its answer on the screen, explained:
// for each of RUNS keystrokes the time from the input event to the frame
// after the answer is drawn, of a width typed in the format field, and of
// an expression typed in its field, its steps drawn too. Prints each
// engine's medians. A measurement, not a test: the figures follow the
// machine and what else it does.
//
// usage: node tools/try-benchmark.mjs [PAGE [RUNS [ENGINE...]]]
//
// PAGE is build/web/numdemo.html by default, RUNS 30, the engines
// chromium, firefox and webkit (WebKit's MiniBrowser needs a display: run
// this under xvfb-run).

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { argv } from 'node:process';
import { pathToFileURL } from 'node:url';
import { launch } from '../tests/lib/browsers.mjs';
import { settled } from '../tests/lib/page-layout.mjs';

const top = resolve(dirname(new URL(import.meta.url).pathname), '..');
const page = resolve(argv[2] || join(top, 'build/web/numdemo.html'));
const runs = Number(argv[3] || 30);
const engines = argv.length > 4 ? argv.slice(4) : ['chromium', 'firefox', 'webkit'];
const dir = mkdtempSync(join(tmpdir(), 'numdemo-try-benchmark-'));

// In the page: for each value of the field NAME, FORMAT with a number of
// the keystroke in it, the field set as a keystroke would set it, and the
// time from its input event to the next frame after the page's own
// handler has drawn the answer.
function keystrokes(count, name, format) {
    const field = document.querySelector(`main:not([hidden]) .try input.${name}`);
    const times = [];
    const one = (i) => new Promise((done) => {
        field.value = format.replace('N', String(10 + (i % 20)));
        const start = performance.now();
        field.dispatchEvent(new Event('input', { bubbles: true }));
        requestAnimationFrame(() => {
            times.push(performance.now() - start);
            setTimeout(done, 0);
        });
    });
    return (async () => {
        for (let i = 0; i < count; i++) await one(i);
        return times;
    })();
}

const median = (values) => {
    const sorted = [...values].sort((x, y) => x - y);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

for (const engine of engines) {
    const browser = await launch(engine, join(dirname(page), 'npm/node_modules'), dir);
    if (browser.missing) {
        console.log(`${engine}: skipped: ${browser.missing}`);
        continue;
    }
    try {
        const tab = await browser.open(pathToFileURL(page).href);
        await tab.evaluate(settled);
        const format = await tab.evaluate(keystrokes, runs, 'format', '%N.3f');
        await tab.evaluate(keystrokes, 1, 'format', '%.2f');
        const expression = await tab.evaluate(keystrokes, runs, 'expression', '(double)a / b * N');
        console.log(`${engine}: from a keystroke to the answer on screen, median of ${runs}: `
            + `${median(format).toFixed(1)} ms for a format, ${median(expression).toFixed(1)} ms for an expression and its steps`);
        await tab.close();
    } finally {
        await browser.close();
    }
}
rmSync(dir, { recursive: true });
