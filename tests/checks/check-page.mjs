// Checks numdemo.html in one browser engine, as a learner sees it: from
// the disk and from a web server on 127.0.0.1 it shows exactly the report,
// each character where it belongs, with the picture of each line's
// conversions on the characters it is for (measured from the text's own
// layout), beside each line its format and values; it loads nothing but
// itself and logs no error; on a phone's 360 pixels each line's format
// stands with it and nothing scrolls sideways; a line picked by a click or
// the keyboard says in words what its conversion did, to a screen reader
// too; it is Czech for a reader of Czech and switches language; it says
// what went wrong, and shows no report, where a write fails, where there
// is no WebAssembly, where the module cannot start and where scripts are
// off; axe-core finds nothing wrong, in light and dark mode; on paper it
// prints the report whole. What an engine cannot be asked, it skips,
// saying so. Keeps screenshots in OUTPUT for people to look at.
//
// usage: node check-page.mjs ENGINE PAGE REPORT NODE_MODULES OUTPUT [OTHER OTHER_TEXT]
//
//   ENGINE        chromium, firefox or webkit
//   PAGE          numdemo.html
//   REPORT        the report the program writes
//   NODE_MODULES  where npm installed puppeteer-core and axe-core
//   OUTPUT        a folder for the screenshots and the PDF
//   OTHER         the page built with another module, which writes
//                 OTHER_TEXT: it must show that text, not a report of its
//                 own
//
// Exits 0 if every check holds, 1 if one fails, 77 without the engine.

import { mkdirSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { basename, join, resolve } from 'node:path';
import { argv, exit, stdout } from 'node:process';
import { pathToFileURL } from 'node:url';
import { launch } from '../lib/browsers.mjs';
import { layout, picture, settled, shownLines } from '../lib/page-layout.mjs';

const [engine, page, reportFile, nodeModules, output, otherPage, otherText] = argv.slice(2);
mkdirSync(output, { recursive: true });
const browser = await launch(engine, nodeModules, output);
if (browser.missing) {
    stdout.write(`SKIPPED: ${browser.missing} to open the page in\n`);
    exit(77);
}
const axe = readFileSync(createRequire(join(resolve(nodeModules), 'numdemo')).resolve('axe-core/axe.min.js'), 'utf8');

const report = readFileSync(reportFile, 'utf8');
let failed = false;
const fail = (text) => {
    stdout.write(`FAIL: ${engine}: ${basename(page)}: ${text}\n`);
    failed = true;
};
// A tab of the page, once the page has done all it does when it opens.
async function open(url, options = {}) {
    const tab = await browser.open(url, options);
    if (options.scripts !== false) await tab.evaluate(settled);
    return tab;
}
const skip = (what, why) => stdout.write(`skipped in ${engine}: ${what}: ${why}\n`);

// Lines of the report, by number, as they must be drawn and labelled,
// worked out by hand: a width wider than the text, the 0 flag, a width
// narrower than the text, precision 0, fields that follow other text.
const expected = {
    3: { label: '%15.8f f width: a minimum', boxes: ['cells 0-15', 'fill 0-5', 'digits 7-15'] },
    4: { label: '%015.8f f 0 fills', boxes: ['cells 0-15', 'fill 0-5', 'digits 7-15'] },
    5: { label: '%1.8f f never cut', boxes: ['cells 0-1', 'digits 2-10'] },
    6: { label: '%10.0f f no decimal point', boxes: ['cells 0-10', 'fill 0-9'] },
    12: { label: '%d 1', boxes: [] },
    15: { label: 'puts its text, then a \\n', boxes: [] },
    17: {
        label: '%5.2f / %5d = %5d %5.2f f, b, static_cast<int>(f / b), f / b',
        boxes: ['cells 0-5', 'fill 0-1', 'digits 3-5', 'cells 8-13', 'fill 8-12',
            'cells 16-21', 'fill 16-20', 'cells 22-27', 'fill 22-23', 'digits 25-27'],
    },
    23: { label: '%5d %% %5d = %5d b, a, b % a', boxes: ['cells 0-5', 'fill 0-4', 'cells 8-13', 'fill 8-12', 'cells 16-21', 'fill 16-20'] },
};
// What picking a line says, in each language.
const words = {
    en: [3, 'width 15; the text is 10 characters, so it is filled on the left with 5 spaces; 8 digits after the decimal point'],
    cs: [3, 'šířka 15; text má 10 znaků, a tak jej zleva doplní 5 mezer; 8 číslic za desetinnou tečkou'],
};
const statuses = { en: 'The program ended with exit status 0.', cs: 'Program skončil s návratovým kódem 0.' };

// The report as shown, and its picture, from a layout of the page.
function checkReport(where, shown, labels = true) {
    const { text, problems } = shownLines(shown.lines);
    if (text !== report) fail(`${where}: the lines shown are not the report, byte for byte: ${JSON.stringify(text)}`);
    for (const problem of problems) fail(`${where}: ${problem}`);
    shown.lines.forEach((line, i) => {
        const drawn = picture(line, i + 1);
        for (const problem of drawn.problems) fail(`${where}: ${problem}`);
        const want = expected[i + 1];
        if (!want) return;
        if (JSON.stringify(drawn.boxes) !== JSON.stringify(want.boxes)) {
            fail(`${where}: line ${i + 1}'s picture is [${drawn.boxes.join(', ')}], not [${want.boxes.join(', ')}]`);
        }
        if (labels && line.label !== want.label) fail(`${where}: beside line ${i + 1} stands '${line.label}', not '${want.label}'`);
    });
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
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const httpUrl = `http://127.0.0.1:${server.address().port}/numdemo.html`;
const fileUrl = pathToFileURL(resolve(page)).href;
const shot = (tab, name) => tab.screenshot(join(output, `${name}.png`));

try {
    if (statSync(page).size > 128 * 1024) fail(`the page is ${statSync(page).size} bytes, more than 128 KiB`);

    for (const [where, url] of [['from the disk', fileUrl], ['from a web server', httpUrl]]) {
        const tab = await open(url);
        const shown = await tab.evaluate(layout);
        checkReport(where, shown);
        if (shown.status !== statuses.en) fail(`${where}: the status says '${shown.status}'`);
        if (shown.language !== 'en') fail(`${where}: the document's language is '${shown.language}'`);
        // data: URLs, the page's icon among them, load nothing.
        const others = [...(tab.requests || []), ...shown.resources].filter((r) => r !== url && !r.startsWith('data:'));
        if (others.length) fail(`${where}: it requested more than itself: ${others.join(' ')}`);
        const errors = await tab.consoleErrors();
        if (errors.length) fail(`${where}: the console has errors: ${errors.join(' | ')}`);
        if (where === 'from the disk') await shot(tab, 'numdemo');
        await tab.close();
    }
    const strays = requested.filter((r) => r !== '/numdemo.html');
    if (strays.length) fail(`the server was asked for more than the page: ${strays.join(' ')}`);

    // A phone: each line's format and values with it, on the screen; the
    // picture still on its characters; the legend just above the report.
    {
        const tab = await open(fileUrl, { width: 360, height: 740, mobile: true });
        const shown = await tab.evaluate(layout);
        checkReport('at 360 pixels', shown);
        if (shown.scrollWidth > shown.width) fail(`at 360 pixels wide the page is ${shown.scrollWidth} pixels wide`);
        shown.lines.forEach((line, i) => {
            const label = line.labelBox;
            if (!line.label) return;
            if (!label || label.left < 0 || label.right > shown.width + 0.5) {
                fail(`at 360 pixels, line ${i + 1}'s format and values are not all on the screen`);
            } else if (label.bottom > line.line.top + 1 && label.left < line.line.right - 1) {
                fail(`at 360 pixels, line ${i + 1}'s format stands neither above nor beside it`);
            } else if (line.line.top - label.bottom > 8) {
                fail(`at 360 pixels, line ${i + 1}'s format stands ${line.line.top - label.bottom} pixels above it`);
            }
        });
        if (!shown.legend || !shown.report || shown.report.top - shown.legend.bottom > 40
            || shown.report.top < shown.legend.bottom - 1) {
            fail('at 360 pixels the legend is not just above the report');
        }
        // Where a screenshot is the viewport alone, the report in it.
        if (browser.cannot('fullpage')) await tab.evaluate(() => document.querySelector('main:not([hidden]) .report').scrollIntoView());
        await shot(tab, 'numdemo-phone');
        await tab.close();
    }

    // Picking a line, by a click and by the keyboard: it is marked, and its
    // conversion is said in words.
    {
        const tab = await open(fileUrl);
        const [line, said] = words.en;
        await tab.click(`[role="option"]:nth-child(${line})`);
        let shown = await tab.evaluate(layout);
        const picked = shown.lines.filter((l) => l.selected);
        if (picked.length !== 1 || picked[0] !== shown.lines[line - 1]) fail(`a click on line ${line} does not pick it alone`);
        const { words: got, wordsShown } = shown.lines[line - 1];
        if (got !== said || !wordsShown) fail(`line ${line} picked says '${got}'${wordsShown ? '' : ', hidden'}, not '${said}'`);
        if (shown.lines.some((l, i) => i !== line - 1 && l.wordsShown)) fail('the words of a line not picked are shown');
        checkReport('with a line picked', shown);
        await shot(tab, 'numdemo-picked');
        await tab.press('ArrowDown');
        shown = await tab.evaluate(layout);
        if (!shown.lines[line].selected || !shown.lines[line].focused) fail('the down arrow does not pick the next line');
        await tab.press('End');
        shown = await tab.evaluate(layout);
        if (!shown.lines[shown.lines.length - 1].selected) fail('End does not pick the last line');
        await tab.close();
    }

    // Try it: a line picked fills the form; a width typed redraws the
    // answer, its picture on its characters; a refused format says why
    // and shows no answer; the question stands in the address.
    {
        const tab = await open(fileUrl);
        const answer = async () => {
            const shown = await tab.evaluate(layout, '.answer');
            return { shown, text: shownLines(shown.lines).text, drawn: shown.lines.map((l, i) => picture(l, i + 1)) };
        };
        await tab.click('[role="option"]:nth-child(8)');
        let { shown, text } = await answer();
        if (shown.fields.format !== '%10.3f' || shown.fields.value !== '4.1559') {
            fail(`line 8 picked puts '${shown.fields.format}' and '${shown.fields.value}' in the form`);
        }
        if (text !== '     4.156\n') fail(`line 8's question is answered ${JSON.stringify(text)}`);
        await tab.type('main:not([hidden]) .format', '%12.3f');
        let drawn;
        ({ shown, text, drawn } = await answer());
        if (text !== '       4.156\n') fail(`a width typed, %12.3f, is answered ${JSON.stringify(text)}`);
        for (const problem of [...shownLines(shown.lines).problems, ...drawn.flatMap((d) => d.problems)]) {
            fail(`the answer to %12.3f: ${problem}`);
        }
        const boxes = drawn.flatMap((d) => d.boxes).join(', ');
        if (boxes !== 'cells 0-12, fill 0-7, digits 9-12') fail(`the answer to %12.3f is drawn [${boxes}]`);
        if (!shown.address.includes('format=%2512.3f&value=4.1559')) fail(`the address is '${shown.address}'`);
        await tab.type('main:not([hidden]) .format', '%n');
        ({ shown, text } = await answer());
        const refusal = '%n takes a pointer to write a count to, not a number: give one of d i u x X o f F e E g G';
        if (shown.refusal !== refusal) fail(`%n typed is refused with '${shown.refusal}'`);
        if (shown.lines.length) fail(`%n typed shows an answer, ${JSON.stringify(text)}`);
        await shot(tab, 'numdemo-try');
        await tab.close();
    }
    // A link opens with its question, and is refused as a typed one is.
    for (const [hash, want, boxes, refusal] of [
        ['#format=%25%2B.3e&value=1234.5', '+1.234e+03\n', 'sign 0-1, digits 3-6', ''],
        ['#format=%25-6d%7C&value=42', '42    |\n', 'cells 0-6, fill 2-6', ''],
        ['#format=%25n&value=1', '', '', '%n takes a pointer to write a count to, not a number: give one of d i u x X o f F e E g G'],
        ['#format=%25s&value=1', '', '', '%s takes a string, not a number: give one of d i u x X o f F e E g G'],
    ]) {
        const tab = await open(fileUrl + hash);
        const shown = await tab.evaluate(layout, '.answer');
        const { text } = shownLines(shown.lines);
        const drawn = shown.lines.flatMap((l, i) => picture(l, i + 1).boxes).join(', ');
        if (text !== want || drawn !== boxes || shown.refusal !== refusal) {
            fail(`the link ${hash} opens with ${JSON.stringify(text)} drawn [${drawn}], refused '${shown.refusal}'`);
        }
        await tab.close();
    }

    // What a screen reader hears: a list of the lines, each with its
    // format and values, and the words as its description.
    if (browser.cannot('accessibility')) {
        skip('the accessibility tree', browser.cannot('accessibility'));
    } else {
        const tab = await open(fileUrl);
        const tree = await tab.page.accessibility.snapshot({ interestingOnly: true });
        const flat = [];
        const walk = (node) => { flat.push(node); (node.children || []).forEach(walk); };
        walk(tree);
        const options = flat.filter((n) => n.role === 'option');
        if (options.length !== report.split('\n').length - 1) fail(`a screen reader hears ${options.length} lines`);
        const third = options[2] || {};
        if (!(third.name || '').includes('8.00000000') || !(third.name || '').includes('%15.8f')) {
            fail(`a screen reader hears line 3 as '${third.name}'`);
        }
        if (third.description !== words.en[1]) fail(`a screen reader hears line 3 described as '${third.description}'`);
        await tab.close();
    }

    // Czech for a reader of Czech, with Czech beside the lines and in the
    // words, each section named by its own heading; and back to English.
    if (browser.cannot('language')) {
        skip('the page in Czech', browser.cannot('language'));
    } else {
        const tab = await open(fileUrl, { language: 'cs' });
        let shown = await tab.evaluate(layout);
        if (shown.language !== 'cs') fail(`under a Czech browser the document's language is '${shown.language}'`);
        if (shown.status !== statuses.cs) fail(`in Czech the status says '${shown.status}'`);
        checkReport('in Czech', shown, false);
        if (shown.lines[2] && shown.lines[2].label !== '%15.8f f šířka je minimum') {
            fail(`in Czech, beside line 3 stands '${shown.lines[2].label}'`);
        }
        const [line, said] = words.cs;
        await tab.click(`[role="option"]:nth-child(${line})`);
        shown = await tab.evaluate(layout);
        if (shown.lines[line - 1].words !== said) fail(`in Czech, line ${line} picked says '${shown.lines[line - 1].words}'`);
        const names = await tab.evaluate(() => {
            const ids = [...document.querySelectorAll('[id]')].map((e) => e.id);
            const doubled = ids.filter((id, i) => ids.indexOf(id) !== i);
            const wrong = [...document.querySelectorAll('section[aria-labelledby]')]
                .filter((s) => !s.querySelector(`#${s.getAttribute('aria-labelledby')}`)).map((s) => s.getAttribute('aria-labelledby'));
            return { doubled, wrong };
        });
        if (names.doubled.length) fail(`ids stand more than once: ${names.doubled.join(' ')}`);
        if (names.wrong.length) fail(`sections are named by headings not their own: ${names.wrong.join(' ')}`);
        // Refusals in Czech, as numdemo-try's English messages are put.
        for (const [selector, text, want] of [
            ['.format', '%n', '%n bere ukazatel, kam zapíše počet, ne číslo: zadejte jedno z d i u x X o f F e E g G'],
            ['.format', '%100d', 'šířka je větší než 99: zadejte nejvýš 99'],
            ['.format', '%d', ''],
            ['.value', '2.5', 'hodnota: 2.5 není celé číslo v desítkových číslicích a tato konverze bere int'],
            ['.value', '8', ''],
            ['.b', '0', 'a / b: 8 / 0 dělí int nulou, což jazyk C nedefinuje'],
        ]) {
            await tab.type(`main:not([hidden]) .try input${selector}`, text);
            shown = await tab.evaluate(layout, '.answer');
            if (shown.refusal !== want) fail(`in Czech, ${text} in ${selector} is refused with '${shown.refusal}'`);
        }
        await shot(tab, 'numdemo-cs');
        await tab.click('button[data-language="en"]');
        shown = await tab.evaluate(layout);
        if (shown.language !== 'en') fail('the English button leaves the document Czech');
        checkReport('after switching to English', shown);
        await tab.close();
    }

    // Every failure the page says, each on its own: the status says it, and
    // no report is shown.
    if (browser.cannot('init')) {
        skip('the failures the page says', browser.cannot('init'));
    } else {
        const failures = [
            // A write that fails, put in between the program and the WASI
            // layer.
            ['where its write fails', () => {
                const { Instance } = WebAssembly;
                WebAssembly.Instance = function (module, imports) {
                    const wasi = imports.wasi_snapshot_preview1;
                    const write = wasi.fd_write;
                    wasi.fd_write = (fd, ...rest) => (fd === 1 ? 29 : write(fd, ...rest)); // EIO
                    return new Instance(module, imports);
                };
            }, 'The program ended with exit status 1 without writing its whole report, so none of it is shown. '
                + 'It said: numdemo: write error: I/O error'],
            ['without WebAssembly', () => { delete globalThis.WebAssembly; },
                'This browser cannot run WebAssembly, so it cannot run the program. Any current browser can.'],
            ['where the module cannot be compiled', () => {
                WebAssembly.Module = function () { throw new WebAssembly.CompileError('not a module'); };
            }, 'The program could not be started: not a module'],
        ];
        for (const [where, init, said] of failures) {
            const tab = await open(fileUrl, { init });
            const shown = await tab.evaluate(layout);
            if (shown.status !== said) fail(`${where}, the page says '${shown.status}', not '${said}'`);
            if (shown.report || shown.lines.length) fail(`${where}, the page shows a report`);
            await tab.close();
        }
    }
    if (browser.cannot('scripts')) {
        skip('the page with scripts off', browser.cannot('scripts'));
    } else {
        const tab = await open(fileUrl, { scripts: false });
        const seen = await tab.evaluate(() => {
            const shown = (e) => e.getClientRects().length > 0;
            return {
                said: [...document.querySelectorAll('noscript p')].map((p) => p.textContent).join(' '),
                text: document.body.innerText,
                controls: [...document.querySelectorAll('button, [role="option"], [tabindex]')].filter(shown).length,
                program: [...document.querySelectorAll('.program')].filter(shown).length,
            };
        });
        // noscript's text is its content to a page whose scripts are off.
        if (!seen.text.includes('needs JavaScript') || !seen.text.includes('potřebuje tato stránka JavaScript')) {
            fail(`with scripts off the page says '${seen.text.slice(0, 200)}'`);
        }
        if (/starting|spouští/.test(seen.text)) fail('with scripts off the page says the program is starting');
        if (seen.controls) fail(`with scripts off the page shows ${seen.controls} controls that cannot work`);
        if (seen.program) fail('with scripts off the page shows a place for what the program wrote, which never comes');
        await tab.close();
    }

    // axe-core, in light and dark mode, English and Czech, with a line
    // picked.
    for (const [dark, language] of [[false, 'en'], [true, 'cs']]) {
        const what = `axe-core, ${dark ? 'dark' : 'light'}, ${language}`;
        if ((dark && browser.cannot('dark')) || (language !== 'en' && browser.cannot('language'))) {
            skip(what, browser.cannot('dark') || browser.cannot('language'));
            continue;
        }
        const tab = await open(fileUrl, { dark, language });
        await tab.click('[role="option"]:nth-child(4)');
        await tab.inject(axe);
        const violations = await tab.evaluate(async () => (await globalThis.axe.run()).violations
            .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
        if (violations.length) fail(`${what}:\n  ${violations.join('\n  ')}`);
        if (dark) await shot(tab, 'numdemo-dark');
        await tab.close();
    }

    // What the module wrote, whatever it is.
    if (otherPage) {
        const tab = await open(pathToFileURL(resolve(otherPage)).href);
        const shown = await tab.evaluate(layout);
        const { text } = shownLines(shown.lines);
        const want = readFileSync(otherText, 'utf8');
        if (text !== want) fail(`built with another module, the page shows ${JSON.stringify(text)}, not what it wrote, ${JSON.stringify(want)}`);
        await tab.close();
    }

    // On paper: the report whole, without the language buttons; a PDF of
    // it for people to look at.
    if (engine === 'chromium') {
        const tab = await open(fileUrl);
        await tab.page.emulateMediaType('print');
        const printed = await tab.evaluate(() => {
            const report = document.querySelector('main:not([hidden]) .report');
            return { buttons: document.querySelector('.languages').getClientRects().length > 0,
                cut: report.scrollWidth > report.clientWidth };
        });
        if (printed.buttons) fail('on paper the language buttons are printed');
        if (printed.cut) fail('on paper the report is cut at the edge of its box');
        await tab.page.pdf({ path: join(output, 'numdemo.pdf') });
        await tab.close();
    }
} finally {
    await browser.close();
    server.close();
}
exit(failed ? 1 : 0);
