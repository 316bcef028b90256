// Measures how long numdemo.html takes to show the report, beside a page
// that holds the same report as plain text, in each browser engine the
// tests use: each page is opened from the disk RUNS times, in turn, in one
// run of the engine, and the time from the start of the navigation to the
// report's first paint is taken: by Element Timing where the engine has it
// (Chromium), by First Contentful Paint elsewhere (Firefox, WebKit).
// Prints each pair's medians and their ratio. A measurement, not a test:
// the figures follow the machine and what else it does.
//
// usage: node tools/page-benchmark.mjs [PAGE [RUNS [ENGINE...]]]
//
// PAGE is build/web/numdemo.html by default (cmake --workflow --preset web
// makes it), RUNS 15, the engines chromium, firefox and webkit (WebKit's
// MiniBrowser needs a display: run this under xvfb-run). puppeteer-core
// comes from the build's npm packages beside the page; the browsers are
// found on PATH, as the page's tests find them.

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { argv } from 'node:process';
import { pathToFileURL } from 'node:url';
import { launch } from '../tests/lib/browsers.mjs';

const top = resolve(dirname(new URL(import.meta.url).pathname), '..');
const page = resolve(argv[2] || join(top, 'build/web/numdemo.html'));
const runs = Number(argv[3] || 15);
const engines = argv.length > 4 ? argv.slice(4) : ['chromium', 'firefox', 'webkit'];
const nodeModules = join(dirname(page), 'npm/node_modules');

const dir = mkdtempSync(join(tmpdir(), 'numdemo-benchmark-'));
const plain = join(dir, 'plain.html');
const report = readFileSync(join(top, 'tests/data/report.txt'), 'utf8');
const escaped = report.replace(/&/g, '&amp;').replace(/</g, '&lt;');
writeFileSync(plain, `<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n`
    + `<title>numdemo</title>\n</head>\n<body>\n<pre elementtiming="report">\n${escaped}</pre>\n</body>\n</html>\n`);

// Milliseconds from the navigation's start to the report's first paint,
// and by what it was measured.
function firstPaint() {
    return new Promise((done) => {
        const types = PerformanceObserver.supportedEntryTypes || [];
        if (types.includes('element')) {
            new PerformanceObserver((list) => {
                const entry = list.getEntries().find((e) => e.identifier === 'report');
                if (entry) done(['Element Timing', entry.renderTime || entry.loadTime]);
            }).observe({ type: 'element', buffered: true });
        } else {
            new PerformanceObserver((list) => {
                const entry = list.getEntries().find((e) => e.name === 'first-contentful-paint');
                if (entry) done(['First Contentful Paint', entry.startTime]);
            }).observe({ type: 'paint', buffered: true });
        }
    });
}

const median = (values) => {
    const sorted = [...values].sort((x, y) => x - y);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

console.log(`numdemo.html: ${readFileSync(page).length} bytes`);
for (const engine of engines) {
    const browser = await launch(engine, nodeModules, dir);
    if (browser.missing) {
        console.log(`${engine}: skipped: ${browser.missing}`);
        continue;
    }
    const times = { page: [], plain: [] };
    let by = '';
    try {
        for (let i = 0; i < runs; i++) {
            for (const [name, file] of [['page', page], ['plain', plain]]) {
                const tab = await browser.open(pathToFileURL(file).href);
                const [measure, time] = await tab.evaluate(firstPaint);
                by = measure;
                times[name].push(time);
                await tab.close();
            }
        }
    } finally {
        await browser.close();
    }
    const [a, b] = [median(times.page), median(times.plain)];
    console.log(`${engine} (${by}, median of ${runs} loads): numdemo.html ${a.toFixed(1)} ms, `
        + `the report as plain text ${b.toFixed(1)} ms, ratio ${(a / b).toFixed(2)}`);
}
rmSync(dir, { recursive: true });
