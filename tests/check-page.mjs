// Checks numdemo.html in a real browser, as a learner opens it: from the
// disk and from a web server on 127.0.0.1, it shows exactly the report in
// its one pre, beside each line the format and the value of the table of
// the report's lines, loads nothing but itself and logs no error; it fits a
// phone's 360 pixels; it is Czech for a reader of Czech and switches
// language; it says what went wrong, and shows no report, where a write
// fails, where there is no WebAssembly and where scripts are off; and
// axe-core finds nothing wrong for a screen reader or the keyboard, in
// light and dark mode; on paper it prints the report whole. Keeps
// screenshots, and the page printed, in OUTPUT for people to look at.
//
// usage: node check-page.mjs PAGE REPORT SOURCE NODE_MODULES CHROMIUM OUTPUT
//
//   PAGE          numdemo.html
//   REPORT        the report the program writes
//   SOURCE        the top of the source tree, whose doc/conversions.txt and
//                 doc/conversions.cs.txt are the tables of the report's lines
//   NODE_MODULES  where npm installed playwright-core and axe-core
//   CHROMIUM      the browser to run, "" if there is none
//   OUTPUT        a folder for the screenshots and the PDF
//
// Exits 0 if every check holds, 1 if one fails, 77 without a browser.

import { mkdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { basename, join, resolve } from 'node:path';
import { argv, exit, stdout } from 'node:process';
import { pathToFileURL } from 'node:url';

const [page, reportFile, source, nodeModules, chromium, output] = argv.slice(2);
if (!chromium) {
    stdout.write('SKIPPED: no Chromium (chromium) to open the page in\n');
    exit(77);
}
const required = createRequire(join(resolve(nodeModules), 'numdemo'));
const { chromium: driver } = required('playwright-core');
const axe = required.resolve('axe-core/axe.min.js');

const report = readFileSync(reportFile, 'utf8');
let failed = false;
const fail = (text) => {
    stdout.write(`FAIL: ${basename(page)}: ${text}\n`);
    failed = true;
};

// The format and value of each row of doc/conversions.txt (or its Czech),
// as a reader of the page sees them beside each line.
function beside(file) {
    return readFileSync(join(source, file), 'utf8').replace(/\n$/, '').split('\n').slice(1)
        .map((row) => row.slice(35).trim().replace(/ +/g, ' '));
}

// A server for the page alone, on 127.0.0.1, that notes every request.
const requested = [];
const html = readFileSync(page);
const server = createServer((request, response) => {
    requested.push(request.url);
    if (request.url === '/numdemo.html') {
        response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        response.end(html);
    } else {
        response.writeHead(404);
        response.end();
    }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const httpUrl = `http://127.0.0.1:${server.address().port}/numdemo.html`;
const fileUrl = pathToFileURL(resolve(page)).href;

const browser = await driver.launch({ executablePath: chromium });
mkdirSync(output, { recursive: true });

// Opens the page in a context of its own with OPTIONS; what it requested
// and logged as errors, and the page.
async function open(url, options = {}, init = null) {
    const context = await browser.newContext(options);
    if (init) await context.addInitScript(init);
    const tab = await context.newPage();
    const requests = [];
    const errors = [];
    tab.on('request', (r) => requests.push(r.url()));
    tab.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    tab.on('pageerror', (e) => errors.push(e.message));
    await tab.goto(url);
    // The page draws the conversions and the table beside the report in
    // the frame after the report.
    if (options.javaScriptEnabled !== false) {
        await tab.evaluate(() => new Promise((done) => { requestAnimationFrame(() => setTimeout(done, 0)); }));
    }
    return { context, tab, requests, errors };
}

const text = (tab, selector) => tab.locator(selector).evaluate((e) => e.textContent);
const visible = (tab, selector) => tab.locator(selector).filter({ visible: true }).allTextContents();

try {
    for (const [where, url] of [['from the disk', fileUrl], ['from a web server', httpUrl]]) {
        const { context, tab, requests, errors } = await open(url, { viewport: { width: 1000, height: 900 } });
        if ((await tab.locator('pre').count()) !== 1) fail(`${where}: not one pre`);
        const shown = await text(tab, 'pre');
        if (shown !== report) {
            fail(`${where}: the pre is not the report, byte for byte: ${JSON.stringify(shown)}`);
        }
        const status = await visible(tab, '.status');
        if (status.join() !== 'The program ended with exit status 0.') {
            fail(`${where}: the status says '${status}'`);
        }
        const rows = (await tab.locator('main:not([hidden]) .beside li').allTextContents())
            .map((row) => row.trim().replace(/\s+/g, ' '));
        const table = beside('doc/conversions.txt');
        if (JSON.stringify(rows) !== JSON.stringify(table)) {
            fail(`${where}: beside the lines is not doc/conversions.txt's format, value and note:\n`
                + `  page: ${JSON.stringify(rows)}\n  table: ${JSON.stringify(table)}`);
        }
        if ((await tab.locator('.picture span').count()) === 0) fail(`${where}: no conversion is drawn`);
        const others = requests.filter((r) => r !== url);
        if (others.length) fail(`${where}: it requested more than itself: ${others.join(' ')}`);
        if (errors.length) fail(`${where}: the console has errors: ${errors.join(' | ')}`);
        if (where === 'from the disk') await tab.screenshot({ path: join(output, 'numdemo.png'), fullPage: true });
        await context.close();
    }
    const strays = requested.filter((r) => r !== '/numdemo.html');
    if (strays.length) fail(`the server was asked for more than the page: ${strays.join(' ')}`);

    // A phone: the page itself never scrolls sideways.
    {
        const { context, tab } = await open(fileUrl, { viewport: { width: 360, height: 740 }, isMobile: true });
        const [scroll, client] = await tab.evaluate(() => [document.documentElement.scrollWidth,
            document.documentElement.clientWidth]);
        if (scroll > client) fail(`at 360 pixels wide the page is ${scroll} pixels wide: it scrolls sideways`);
        await tab.screenshot({ path: join(output, 'numdemo-phone.png'), fullPage: true });
        await context.close();
    }

    // On paper: the report whole, without the language buttons; a PDF of
    // it for people to look at.
    {
        const { context, tab } = await open(fileUrl);
        await tab.emulateMedia({ media: 'print' });
        if (await tab.locator('.languages').isVisible()) fail('on paper the language buttons are printed');
        const [scroll, client] = await tab.locator('.report').evaluate((e) => [e.scrollWidth, e.clientWidth]);
        if (scroll > client) fail('on paper the report is cut at the edge of its box');
        await tab.pdf({ path: join(output, 'numdemo.pdf') });
        await context.close();
    }

    // Czech for a reader of Czech, with Czech beside the lines, and back.
    {
        const { context, tab } = await open(fileUrl, { locale: 'cs-CZ' });
        const lang = () => tab.evaluate(() => document.documentElement.lang);
        if ((await lang()) !== 'cs') fail(`under a Czech browser the document's lang is '${await lang()}'`);
        const status = await visible(tab, '.status');
        if (status.join() !== 'Program skončil s návratovým kódem 0.') fail(`in Czech the status says '${status}'`);
        const notes = (await tab.locator('main:not([hidden]) .beside li').allTextContents())
            .map((row) => row.trim().replace(/\s+/g, ' '));
        const table = beside('doc/conversions.cs.txt');
        if (JSON.stringify(notes) !== JSON.stringify(table)) {
            fail(`in Czech, beside the lines is not doc/conversions.cs.txt's: ${JSON.stringify(notes)}`);
        }
        await tab.getByRole('button', { name: 'English' }).click();
        if ((await lang()) !== 'en') fail('the English button leaves the document Czech');
        if ((await text(tab, 'pre')) !== report) fail('after switching language the pre is not the report');
        await context.close();
    }

    // A write that fails, put in between the program and the WASI layer:
    // the page says so and shows none of the report.
    {
        const eio = () => {
            const { Instance } = WebAssembly;
            WebAssembly.Instance = function (module, imports) {
                const wasi = imports.wasi_snapshot_preview1;
                const write = wasi.fd_write;
                wasi.fd_write = (fd, ...rest) => (fd === 1 ? 29 : write(fd, ...rest)); // EIO
                return new Instance(module, imports);
            };
        };
        const { context, tab } = await open(fileUrl, {}, eio);
        const status = (await visible(tab, '.status')).join();
        if (!status.includes('exit status 1') || !status.includes('numdemo: write error: I/O error')) {
            fail(`where its write fails, the page says '${status}'`);
        }
        if ((await text(tab, 'pre')) !== '' || (await tab.locator('pre').isVisible())) {
            fail('where its write fails, the page shows a report');
        }
        await context.close();
    }
    {
        const { context, tab } = await open(fileUrl, {}, () => { delete globalThis.WebAssembly; });
        const status = (await visible(tab, '.status')).join();
        if (!status.includes('cannot run WebAssembly')) fail(`without WebAssembly the page says '${status}'`);
        if (await tab.locator('pre').isVisible()) fail('without WebAssembly the page shows a report');
        await context.close();
    }
    {
        const { context, tab } = await open(fileUrl, { javaScriptEnabled: false });
        const said = (await visible(tab, 'noscript p')).join(' ');
        if (!said.includes('needs JavaScript') || !said.includes('potřebuje tato stránka JavaScript')) {
            fail(`with scripts off the page says '${said}'`);
        }
        await context.close();
    }

    // axe-core, in light and dark mode, English and Czech.
    for (const [colorScheme, locale] of [['light', 'en-GB'], ['dark', 'cs-CZ']]) {
        const { context, tab } = await open(fileUrl, { bypassCSP: true, colorScheme, locale });
        await tab.addScriptTag({ path: axe });
        const violations = await tab.evaluate(async () => (await globalThis.axe.run()).violations
            .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
        if (violations.length) fail(`axe-core, ${colorScheme}, ${locale}:\n  ${violations.join('\n  ')}`);
        if (colorScheme === 'dark') await tab.screenshot({ path: join(output, 'numdemo-dark.png'), fullPage: true });
        await context.close();
    }
} finally {
    await browser.close();
    server.close();
}
exit(failed ? 1 : 0);
