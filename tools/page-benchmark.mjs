// Measures how long numdemo.html takes to show the report, beside a page
// that holds the same report as plain text: each is opened from the disk
// RUNS times, in turn, in one Chromium, and the time from the start of the
// navigation to the report's first paint (Element Timing) is taken. Prints
// both medians and their ratio. A measurement, not a test: the figures
// follow the machine and what else it does.
//
// usage: node tools/page-benchmark.mjs [PAGE [RUNS]]
//
// PAGE is build/web/numdemo.html by default (cmake --workflow --preset web
// makes it), RUNS 15. playwright-core comes from the build's npm packages
// beside the page, Chromium from $CHROMIUM or else chromium on PATH.

import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { argv, env } from 'node:process';
import { pathToFileURL } from 'node:url';

const top = resolve(dirname(new URL(import.meta.url).pathname), '..');
const page = resolve(argv[2] || join(top, 'build/web/numdemo.html'));
const runs = Number(argv[3] || 15);
const required = createRequire(join(dirname(page), 'npm/node_modules/numdemo'));
const { chromium } = required('playwright-core');

const dir = mkdtempSync(join(tmpdir(), 'numdemo-benchmark-'));
const plain = join(dir, 'plain.html');
const report = readFileSync(join(top, 'tests/report.txt'), 'utf8');
const escaped = report.replace(/&/g, '&amp;').replace(/</g, '&lt;');
writeFileSync(plain, `<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n`
    + `<title>numdemo</title>\n</head>\n<body>\n<pre elementtiming="report">\n${escaped}</pre>\n</body>\n</html>\n`);

const executablePath = env.CHROMIUM
    || env.PATH.split(':').map((d) => join(d, 'chromium')).find((file) => existsSync(file));
const browser = await chromium.launch({ executablePath });
// Milliseconds from the navigation's start to the report's first paint.
async function load(url) {
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.goto(url);
    const time = await tab.evaluate(() => new Promise((done) => {
        new PerformanceObserver((list) => {
            const entry = list.getEntries().find((e) => e.identifier === 'report');
            if (entry) done(entry.renderTime || entry.loadTime);
        }).observe({ type: 'element', buffered: true });
    }));
    await context.close();
    return time;
}
const times = { page: [], plain: [] };
for (let i = 0; i < runs; i++) {
    times.page.push(await load(pathToFileURL(page).href));
    times.plain.push(await load(pathToFileURL(plain).href));
}
await browser.close();
rmSync(dir, { recursive: true });

const median = (values) => {
    const sorted = [...values].sort((x, y) => x - y);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const [a, b] = [median(times.page), median(times.plain)];
console.log(`numdemo.html (${readFileSync(page).length} bytes): median ${a.toFixed(1)} ms over ${runs} loads`);
console.log(`the report as plain text: median ${b.toFixed(1)} ms over ${runs} loads`);
console.log(`ratio: ${(a / b).toFixed(2)}`);
