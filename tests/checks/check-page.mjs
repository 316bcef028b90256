// Checks numdemo.html in one browser engine, as a learner sees it: from
// the disk and from a web server on 127.0.0.1 it shows exactly the report,
// each character where it belongs, with the picture of each line's
// conversions on the characters it is for (measured from the text's own
// layout), beside each line its format and values, and stands where it
// was first painted once the program has run; it loads nothing but
// itself and logs no error; on a phone's 360 pixels each line's format
// stands with it and nothing scrolls sideways; a line picked by a click or
// the keyboard says in words what its conversion did, to a screen reader
// too; Try it answers formats, values and expressions of any text, drawn
// and worded as numdemo-try explains them, and refuses what C and C++
// leave undefined, in words tied to the field; links written by the page
// or by hand open with their question, and a new one in the same tab is
// answered; it is Czech for a reader of Czech and switches language; where
// a write fails, where there is no WebAssembly, where the module cannot
// start and where scripts are off it shows the report as the program
// wrote it when the page was made, and says so; axe-core finds nothing
// wrong, in light and dark mode; on paper it prints the report whole.
// What an engine cannot be asked, it skips, saying so. Keeps screenshots
// in OUTPUT for people to look at.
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
// The tab's address once it holds TEXT, as the page writes it a moment
// after a question is asked; or as it stands after 5 seconds.
const addressHolding = (tab, text) => tab.evaluate((wanted) => new Promise((done) => {
    const until = performance.now() + 5000;
    const look = () => (location.hash.includes(wanted) || performance.now() > until ? done(location.hash) : setTimeout(look, 20));
    look();
}), text);

// Lines of the report, by number, as they must be drawn and labelled,
// worked out by hand: a width wider than the text, the 0 flag, a width
// narrower than the text, precision 0, fields that follow other text.
const expected = {
    3: { label: '%15.8f f width: a minimum', czech: '%15.8f f šířka je minimum', boxes: ['cells 0-15', 'fill 0-5', 'precision 7-15'] },
    4: { label: '%015.8f f 0 fills', boxes: ['cells 0-15', 'fill 0-5', 'precision 7-15'] },
    5: { label: '%1.8f f never cut', boxes: ['cells 0-1', 'precision 2-10'] },
    6: { label: '%10.0f f no decimal point', boxes: ['cells 0-10', 'fill 0-9'] },
    12: { label: '%d 1', boxes: [] },
    15: { label: 'puts its text, then a \\n', boxes: [] },
    17: {
        label: '%5.2f / %5d = %5d %5.2f f, b, static_cast<int>(f / b), f / b',
        boxes: ['cells 0-5', 'fill 0-1', 'precision 3-5', 'cells 8-13', 'fill 8-12',
            'cells 16-21', 'fill 16-20', 'cells 22-27', 'fill 22-23', 'precision 25-27'],
    },
    23: { label: '%5d %% %5d = %5d b, a, b % a', boxes: ['cells 0-5', 'fill 0-4', 'cells 8-13', 'fill 8-12', 'cells 16-21', 'fill 16-20'] },
};
// The format of line N, as it stands beside it.
const formatOf = (n) => expected[n].label.split(' ')[0];
// What picking a line says, in each language: a width's fill, the double
// that 4.1559 is, rounded.
const words = {
    en: [3, 'width 15; the text is 10 characters, so it is filled on the left with 5 spaces; 8 digits after the decimal point'],
    cs: [3, 'šířka 15; text má 10 znaků, a tak jej zleva doplní 5 mezer; 8 číslic za desetinnou tečkou'],
};
const rounded = [8, 'width 10; the text is 5 characters, so it is filled on the left with 5 spaces; 3 digits after the decimal point; '
    + 'the double holds 4.15589999999999992752464095246978104114532470703125; the first digit dropped, 8, rounds it up'];
const statuses = {
    en: 'The program ran in your browser, ended with exit status 0, and wrote this report, the same as when the page was made.',
    cs: 'Program se spustil ve vašem prohlížeči, skončil s návratovým kódem 0 a vypsal tuto zprávu, stejnou jako při vytváření stránky.',
};
const built = 'This is the report as the program wrote it when the page was made.';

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
    for (const n of Object.keys(expected).filter((n) => n > shown.lines.length)) {
        fail(`${where}: the report has ${shown.lines.length} lines, and no line ${n} to check`);
    }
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
    if (statSync(page).size > 160 * 1024) fail(`the page is ${statSync(page).size} bytes, more than 160 KiB`);

    for (const [where, url] of [['from the disk', fileUrl], ['from a web server', httpUrl]]) {
        const tab = await open(url);
        const shown = await tab.evaluate(layout);
        checkReport(where, shown);
        if (shown.status !== statuses.en) fail(`${where}: the status says '${shown.status}'`);
        // What stands below the report comes once the report is painted,
        // as the page's own, not as the text of its markup.
        const below = await tab.evaluate(() => ({
            shown: ['try', 'explained'].filter((id) => document.getElementById(`${id}-en`)?.getClientRects().length),
            markup: document.body.innerText.match(/<(?:section|div|p|h2)\b[^>]*>/g) || [],
        }));
        if (below.shown.join(' ') !== 'try explained' || below.markup.length) {
            fail(`${where}: below the report the page shows [${below.shown.join(', ')}], not Try it and What it shows`
                + `${below.markup.length ? `, and markup as text: ${below.markup.slice(0, 3).join(' ')}` : ''} (web/start.js makes them)`);
        }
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
        // The words of a line picked, a double's every digit among them,
        // stand within the screen.
        for (const n of [8, 17]) {
            await tab.click(`main:not([hidden]) .program [role="option"]:nth-child(${n})`);
            const { lines, width } = await tab.evaluate(layout);
            const said = lines[n - 1].wordsBox;
            if (!said || said.right > width + 0.5) fail(`at 360 pixels, the words of line ${n} stand out to ${said && said.right.toFixed(0)} px`);
        }
        // With the text half as large again, as a reader may set it, the
        // fields of Try it too stand within the screen.
        await tab.evaluate(() => { document.documentElement.style.fontSize = '150%'; });
        const larger = await tab.evaluate(layout);
        if (larger.scrollWidth > larger.width) fail(`at 360 pixels with the text at 150%, the page is ${larger.scrollWidth} pixels wide (web/page.css)`);
        await tab.close();
    }
    // A phone: an expression's steps, a double's every digit among them,
    // within the screen.
    {
        const tab = await open(`${fileUrl}#format=%25.2f&expression=(double)a%20%2F%20b%20*%2010`, { width: 360, height: 740, mobile: true });
        const shown = await tab.evaluate(layout, '.answer');
        // A link's question is in view as the page opens.
        const fields = await tab.evaluate(() => document.querySelector('main:not([hidden]) .try input.format').getBoundingClientRect().top);
        if (fields < 0 || fields > 740) fail(`a link with a question opens with its fields ${fields.toFixed(0)} pixels down the screen, out of view (web/page.js)`);
        if (shown.steps.length !== 8 || shown.stepsCut) fail(`at 360 pixels, the ${shown.steps.length} steps of an expression stand out past the screen`);
        await shot(tab, 'numdemo-phone-steps');
        await tab.close();
    }
    // A link to a part of the page, Try it, which comes into the page once
    // the report is painted: in view, and still the address.
    {
        const tab = await open(`${fileUrl}#try-en`, { width: 360, height: 740, mobile: true });
        const [top, hash] = await tab.evaluate(() => [document.querySelector('main:not([hidden]) .try h2').getBoundingClientRect().top, location.hash]);
        if (top < -1 || top > 740) fail(`the link #try-en opens with Try it ${top.toFixed(0)} pixels down the screen, out of view (web/page.js)`);
        if (hash !== '#try-en') fail(`the link #try-en opens with the address ${hash}`);
        await tab.close();
    }
    // A phone: a refusal just under the fields it is about.
    {
        const tab = await open(`${fileUrl}#format=%25s&value=1`, { width: 360, height: 740, mobile: true });
        const gap = await tab.evaluate(() => {
            const section = document.querySelector('main:not([hidden]) .try');
            return section.querySelector('.refusal').getBoundingClientRect().top - section.querySelector('.fields').getBoundingClientRect().bottom;
        });
        if (!(gap >= 0 && gap < 20)) fail(`at 360 pixels, the refusal stands ${gap.toFixed(0)} pixels below the fields it is about`);
        await tab.close();
    }

    // The report stays where it was first painted: what comes once the
    // program has run (the status's words, the hint, the legend) has its
    // room from the first paint: on a wide screen in English, and on a
    // phone in Czech.
    if (browser.cannot('init')) {
        skip('where the report was first painted', browser.cannot('init'));
    } else {
        for (const [language, width, height] of [['en', 1000, 900], ['cs', 360, 740]]) {
            if (language !== 'en' && browser.cannot('language')) {
                skip(`where the report was first painted, in ${language}`, browser.cannot('language'));
                continue;
            }
            // Where the report stands in the first frame once the page is
            // read, before page.js has run.
            const init = () => document.addEventListener('DOMContentLoaded', () => requestAnimationFrame(() => {
                window.firstTop = document.querySelector('main:not([hidden]) .report').getBoundingClientRect().top + scrollY;
            }));
            const tab = await open(fileUrl, { language, width, height, mobile: width < 500, init });
            const [first, last] = await tab.evaluate(() => [window.firstTop,
                document.querySelector('main:not([hidden]) .report').getBoundingClientRect().top + scrollY]);
            if (typeof first !== 'number' || Math.abs(first - last) > 0.5) {
                fail(`at ${width} pixels, in ${language}, the report first painted at ${first} px stands at ${last} px once the program has run`);
            }
            await tab.close();
        }
    }

    // Picking a line, by a click, by the keyboard and by Tab into the
    // report: it is marked, and its conversion is said in words, the double
    // it holds and how it was rounded too.
    {
        const tab = await open(fileUrl);
        const option = (n) => `main:not([hidden]) .program [role="option"]:nth-child(${n})`;
        const [line, said] = words.en;
        await tab.click(option(line));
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
        await tab.click(option(rounded[0]));
        shown = await tab.evaluate(layout);
        if (shown.lines[rounded[0] - 1].words !== rounded[1]) fail(`line ${rounded[0]} picked says '${shown.lines[rounded[0] - 1].words}', not '${rounded[1]}'`);
        // (Whether the browser's scroll for Space is stopped: the scroll
        // itself may come smoothly, after any moment a test could look.)
        await tab.evaluate(() => addEventListener('keydown', (event) => {
            if (event.key === ' ') window.spaceScrolls = !event.defaultPrevented;
        }));
        await tab.press(' ');
        if (await tab.evaluate(() => window.spaceScrolls) !== false) fail('Space on the line picked scrolls the page away from it (web/page.js)');
        // Tab from the last language button goes to the line picked, and
        // Tab into a fresh page picks the line it focuses.
        await tab.close();
        const fresh = await open(fileUrl);
        await fresh.evaluate(() => document.querySelector('button[data-language="cs"]').focus());
        await fresh.press('Tab');
        shown = await fresh.evaluate(layout);
        if (!shown.lines[0].focused || !shown.lines[0].selected) fail('Tab into the report does not pick the line it focuses');
        await fresh.close();
        // But where Try it holds the reader's own question, from a link or
        // typed, Tab on its way through the page leaves it there.
        const linked = await open(`${fileUrl}#format=%25%2B05d&value=42`);
        await linked.evaluate(() => document.querySelector('button[data-language="cs"]').focus());
        await linked.press('Tab');
        shown = await linked.evaluate(layout);
        if (!shown.lines[0].focused || shown.lines[0].selected || shown.fields.format !== '%+05d' || shown.fields.value !== '42') {
            fail(`Tab into the report, with a question from a link, leaves '${shown.fields.format}' and '${shown.fields.value}' `
                + `in the form, not '%+05d' and '42', line 1 ${shown.lines[0].selected ? 'picked' : 'not picked'} (web/page.js)`);
        }
        await linked.press('ArrowDown');
        shown = await linked.evaluate(layout);
        if (!shown.lines[1].selected || shown.fields.format !== '%10.8f') fail(`the down arrow then does not pick line 2, and leaves '${shown.fields.format}' in the form`);
        await linked.close();
    }

    // Try it: a line picked fills the form; a width typed redraws the
    // answer, its picture on its characters; a refused format says why,
    // marks its field and shows no answer; the question stands in the
    // address, and the question before a line picked is one Back away.
    {
        const tab = await open(fileUrl);
        const answer = async () => {
            const shown = await tab.evaluate(layout, '.answer');
            return { shown, text: shownLines(shown.lines).text, drawn: shown.lines.map((l, i) => picture(l, i + 1)) };
        };
        await tab.click('main:not([hidden]) .program [role="option"]:nth-child(8)');
        let { shown, text } = await answer();
        if (shown.fields.format !== '%10.3f' || shown.fields.value !== '4.1559') {
            fail(`line 8 picked puts '${shown.fields.format}' and '${shown.fields.value}' in the form`);
        }
        if (text !== '     4.156\n') fail(`line 8's question is answered ${JSON.stringify(text)}`);
        await tab.type('main:not([hidden]) .try input.format', '%12.3f');
        let drawn;
        ({ shown, text, drawn } = await answer());
        if (text !== '       4.156\n') fail(`a width typed, %12.3f, is answered ${JSON.stringify(text)}`);
        for (const problem of [...shownLines(shown.lines).problems, ...drawn.flatMap((d) => d.problems)]) {
            fail(`the answer to %12.3f: ${problem}`);
        }
        const boxes = drawn.flatMap((d) => d.boxes).join(', ');
        if (boxes !== 'cells 0-12, fill 0-7, precision 9-12') fail(`the answer to %12.3f is drawn [${boxes}]`);
        const address = await addressHolding(tab, 'format=%2512.3f&value=4.1559');
        if (!address.includes('format=%2512.3f&value=4.1559')) fail(`the address is '${address}', not the question in the form (web/page.js)`);
        await tab.type('main:not([hidden]) .try input.format', '%n');
        ({ shown, text } = await answer());
        const refusal = '%n takes a pointer to write a count to, not a number: give one of d i u x X o f F e E g G';
        if (shown.refusal !== refusal) fail(`%n typed is refused with '${shown.refusal}'`);
        if (shown.lines.length) fail(`%n typed shows an answer, ${JSON.stringify(text)}`);
        if (shown.invalid.join(' ') !== 'format') fail(`%n typed marks as wrong, and described by the refusal, [${shown.invalid.join(' ')}], not the format`);
        await shot(tab, 'numdemo-try');
        const back = () => tab.evaluate(() => new Promise((done) => {
            addEventListener('popstate', () => setTimeout(done, 50), { once: true });
            history.back();
        }));
        await back();
        ({ shown } = await answer());
        if (shown.fields.format !== formatOf(3)) fail(`Back after line 8 was picked leaves '${shown.fields.format}' in the form, not line 3's ${formatOf(3)}`);
        // Lines picked one after another, by the arrow keys, are one entry.
        await tab.click('main:not([hidden]) .program [role="option"]:nth-child(8)');
        await tab.press('ArrowDown');
        await tab.press('ArrowDown');
        ({ shown } = await answer());
        if (shown.fields.value !== '1.7559') fail(`the arrow keys from line 8 leave '${shown.fields.value}' in the form`);
        await back();
        ({ shown } = await answer());
        if (shown.fields.format !== formatOf(3)) fail(`Back after lines 8 to 10 were picked leaves '${shown.fields.format}' in the form, not line 3's ${formatOf(3)}`);
        await tab.close();
    }

    // The address follows the form however fast keys come, beyond the
    // writes of it that an engine takes in 10 seconds (WebKit's 100), and
    // no error is thrown.
    {
        const tab = await open(fileUrl);
        await tab.type('main:not([hidden]) .try input.value', '1'.repeat(150));
        await tab.type('main:not([hidden]) .try input.format', '%+.3e');
        await tab.type('main:not([hidden]) .try input.value', '42');
        const address = await addressHolding(tab, 'format=%25%2B.3e&value=42&');
        if (!address.includes('format=%25%2B.3e&value=42&')) fail(`after a value of 150 digits typed, then %+.3e and 42, the address is '${address}' (web/page.js)`);
        const errors = await tab.consoleErrors();
        if (errors.length) fail(`after a value of 150 digits typed, the console has errors: ${errors.join(' | ')}`);
        await tab.close();
    }

    // Answers drawn and worded as numdemo-try explains them, by hand: the
    // boxes of each, and its words.
    const typed = [
        ['%+05d', '42', '+0042', 'cells 0-5, sign 0-1, fill 1-3',
            'width 5; the text is 3 characters, so the 0 flag fills it with 2 zeros in front of the digits; the zeros go after the sign; '
            + 'the + flag writes a + even for a value that is not negative'],
        ['%-6d|', '42', '42    |', 'cells 0-6, fill 2-6', 'width 6; the text is 2 characters, so the - flag fills it on the right with 4 spaces'],
        ['%.3d', '7', '007', 'precision 0-3',
            'no width: the text is 3 characters, as long as it needs to be; precision 3: at least that many digits, so 2 zeros in front of them'],
        ['%#x', '255', '0xff', 'alternate 0-2', 'no width: the text is 4 characters, as long as it needs to be; the # flag writes 0x before the digits'],
        ['%#.0f', '3', '3.', 'alternate 1-2',
            'no width: the text is 2 characters, as long as it needs to be; precision 0: rounded to a whole number; '
            + 'the # flag keeps the decimal point, with no digit after it'],
        ['%.2e', '1234.5', '1.23e+03', 'precision 2-4, exponent 4-8',
            'no width: the text is 8 characters, as long as it needs to be; one digit before the decimal point, 2 digits after it, '
            + 'and the exponent e+03: times ten to the power 3; the first digit dropped, 4, rounds it down'],
        ['%g', '0.5', '0.5', 'precision 2-3',
            'no width: the text is 3 characters, as long as it needs to be; %g rounds to significant digits, 6 digits in all, in the style of %f, '
            + 'as the exponent, -1, is at least -4 and less than the precision; then drops the zeros at the end, 5 zeros'],
        ['%05f', 'inf', '  inf', 'cells 0-5, fill 0-2',
            'width 5; the text is 3 characters, so it is filled on the left with 2 spaces; '
            + 'inf is how C writes an infinity: there are no digits; the 0 flag does nothing for inf or nan, which are filled with spaces'],
        ['\\t%5d', '42', '\t   42', 'cells 1-6, fill 1-4', null],
        ['žluť 中 %5d', '42', 'žluť 中    42', 'cells 7-12, fill 7-10', null],
        ['😀 e\u0301 %+6.1f', '3', '😀 e\u0301   +3.0', null, null],
        // Right-to-left letters before the field: it stands after them, in
        // printf's order, its sign before its digits.
        ['مرحبا %-5d|', '42', 'مرحبا 42   |', 'cells 6-11, fill 8-11', null],
        ['שלום %08.3f', '-3.5', 'שלום -003.500', 'cells 5-13, sign 5-6, fill 6-8, precision 10-13', null],
    ];
    {
        const tab = await open(fileUrl);
        for (const [format, value, want, boxes, said] of typed) {
            await tab.type('main:not([hidden]) .try input.format', format);
            await tab.type('main:not([hidden]) .try input.value', value);
            const shown = await tab.evaluate(layout, '.answer');
            const { text, problems } = shownLines(shown.lines);
            const drawn = shown.lines.map((l, i) => picture(l, i + 1));
            for (const problem of [...problems, ...drawn.flatMap((d) => d.problems)]) fail(`the answer to ${format} with ${value}: ${problem}`);
            if (want !== null && text !== `${want}\n`) fail(`${format} with ${value} is answered ${JSON.stringify(text)}, not ${JSON.stringify(want)}`);
            const got = drawn.flatMap((d) => d.boxes).join(', ');
            if (boxes !== null && got !== boxes) fail(`the answer to ${format} with ${value} is drawn [${got}], not [${boxes}]`);
            const heard = shown.lines[0] ? shown.lines[0].words : '';
            if (said !== null && heard !== said) fail(`the answer to ${format} with ${value} says '${heard}', not '${said}'`);
        }
        await shot(tab, 'numdemo-try-typed');
        await tab.close();
    }

    // Any text, as the program built here answers it: a long format of
    // letters beyond ASCII, and CJK; a NUL, which a link can carry, is
    // refused in words. The first link opens the page, and each after it
    // is followed in the same tab, which reads a link as the page does
    // when it opens with one.
    let linkTab = null;
    for (const [hash, want, refusal] of [
        [`#format=${encodeURIComponent(`${'ž'.repeat(30)}%5d`)}&value=42`, `${'ž'.repeat(30)}   42\n`, ''],
        [`#format=${encodeURIComponent('計算の結果は%dです。')}&value=42`, '計算の結果は42です。\n', ''],
        ['#format=%25d%00%25n&value=5', '', 'the format holds a NUL character, which ends a string in C: nothing after it would reach the program'],
        // Written by hand, as a teacher writes a link: the format as it stands.
        ['#format=%5d&value=42', '   42\n', ''],
        ['#format=%+05d&value=42', '+0042\n', ''],
        // A space, ", <, > or `, which the browser writes as %20, %22, %3C, %3E
        // or %60, where the format as written is refused, and a width of
        // 20 where it is not.
        ['#format=%5d apples&value=3', '    3 apples\n', ''],
        ['#format=<%d>&value=3', '<3>\n', ''],
        ['#format=%20d&value=3', `${' '.repeat(19)}3\n`, ''],
        ['#format=%20d apples&value=3', `${' '.repeat(19)}3 apples\n`, ''],
        // A link of the page's with a format edited by hand, as it stands.
        ['#format=%5d&value=42&expression=&a=8&b=3&f=8&g=3', '   42\n', ''],
        ['#format=%25d&value=&expression=a+b&a=8&b=3&f=8&g=3', '11\n', ''],
        // As the page writes one.
        ['#format=%25%2B.3e&value=1234.5', '+1.234e+03\n', ''],
        ['#format=%25-6d%7C&value=42', '42    |\n', ''],
        ['#format=%25n&value=1', '', '%n takes a pointer to write a count to, not a number: give one of d i u x X o f F e E g G'],
        // A format with no %, and so no %25, and an expression with a tab, as
        // the page writes them.
        ['#format=Total%3A%20&value=8&expression=&a=8&b=3&f=8&g=3', '', 'the format has no conversion: give it one, as %d or %f, for the value'],
        ['#format=%25d&value=8&expression=a%09%2F%09b&a=8&b=3&f=8&g=3', '2\n', ''],
        // A line feed, which no field holds: a format's as its escape; a
        // value's refused, not joined up.
        ['#format=x%0A%25d&value=5', 'x\n5\n', ''],
        ['#format=%25d&value=1%0A2', '', 'the value: "1%0A2" is not a number in decimal'],
        // Names the page does not ask for, even those every object has, are left out.
        ['#toString=1&constructor=2&__proto__=3&format=%25d&value=7', '7\n', ''],
    ]) {
        if (!linkTab) linkTab = await open(fileUrl + hash);
        else {
            await linkTab.evaluate((to) => new Promise((done) => {
                addEventListener('hashchange', () => setTimeout(done, 50), { once: true });
                location.hash = to;
            }), hash);
        }
        const shown = await linkTab.evaluate(layout, '.answer');
        const { text } = shownLines(shown.lines);
        if (text !== want || shown.refusal !== refusal) {
            fail(`the link ${hash} opens with ${JSON.stringify(text)}, refused '${shown.refusal}', not ${JSON.stringify(want)} '${refusal}'`);
        }
    }
    await linkTab.close();
    // The learner's text in a refusal stands apart from its words: a
    // right-to-left mark in a value turns none of them around, and they
    // are drawn left to right.
    {
        const tab = await open(`${fileUrl}#format=%25d&value=%E2%80%AE5x`);
        const drawn = await tab.evaluate(() => {
            const said = document.querySelector('main:not([hidden]) .refusal');
            const at = (word) => {
                const walker = document.createTreeWalker(said, NodeFilter.SHOW_TEXT);
                for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                    const from = node.data.indexOf(word);
                    if (from < 0) continue;
                    const range = document.createRange();
                    range.setStart(node, from);
                    range.setEnd(node, from + word.length);
                    return range.getBoundingClientRect().left;
                }
                return NaN;
            };
            return { text: said.textContent, words: ['value', 'number', 'decimal'].map(at) };
        });
        const [value, number, decimal] = drawn.words;
        if (!(value < number && number < decimal)) {
            fail(`the refusal "${drawn.text}" draws "the value", "number" and "decimal" at ${drawn.words.join(', ')}, not left to right`);
        }
        await shot(tab, 'numdemo-try-right-to-left');
        await tab.close();
    }
    // A second link in the same tab, as a teacher's next question: it is
    // answered, and the first is one Back away.
    {
        const tab = await open(`${fileUrl}#format=%25d&value=1`);
        await tab.evaluate((to) => new Promise((done) => { addEventListener('hashchange', () => setTimeout(done, 50), { once: true }); location.hash = to; }),
            '#format=%25x&value=255');
        let shown = await tab.evaluate(layout, '.answer');
        if (shownLines(shown.lines).text !== 'ff\n' || shown.fields.format !== '%x') {
            fail(`a second link in the same tab leaves ${JSON.stringify(shownLines(shown.lines).text)}, '${shown.fields.format}'`);
        }
        await tab.evaluate(() => new Promise((done) => { addEventListener('popstate', () => setTimeout(done, 50), { once: true }); history.back(); }));
        shown = await tab.evaluate(layout, '.answer');
        if (shown.fields.format !== '%d') fail(`Back after a second link leaves '${shown.fields.format}' in the form`);
        await tab.close();
    }
    // A module that stops without an answer is said in words, and no
    // answer before it stays.
    {
        const tab = await open(fileUrl);
        await tab.evaluate(() => { WebAssembly.Instance = function () { throw new WebAssembly.RuntimeError('unreachable'); }; });
        await tab.type('main:not([hidden]) .try input.format', '%5d');
        const shown = await tab.evaluate(layout, '.answer');
        if (shown.lines.length || !/stopped without an answer \(unreachable\)/.test(shown.refusal)) {
            fail(`a module that traps leaves ${shown.lines.length} lines of an answer, and says '${shown.refusal}'`);
        }
        await tab.close();
    }

    // Expressions: the steps, each with its types, and printf's answer;
    // refused where C++ leaves it undefined or the format does not take it;
    // a line of the tables picked puts its expression in; a link with one.
    {
        const tab = await open(fileUrl);
        await tab.type('main:not([hidden]) .try input.value', '1');
        // Where the tables stand, and how far the answer above them reaches
        // below its last line.
        const below = () => tab.evaluate(() => {
            const answer = document.querySelector('main:not([hidden]) .try .answer');
            const last = answer.lastElementChild;
            return {
                tables: document.querySelector('main:not([hidden]) .try [id^="tables-"]').getBoundingClientRect().top + scrollY,
                space: answer.getBoundingClientRect().bottom - (last ? last.getBoundingClientRect().bottom : answer.getBoundingClientRect().top),
            };
        });
        let before = await below();
        for (const [format, expression, b, want, steps, refusal] of [
            ['%d', 'a / b', '3', '2\n', ['a / b int 8 a name: the value it holds', 'a / b int 3 a name: the value it holds',
                'a / b int 8 / int 3 → int 2 two ints: the quotient is an int, truncated toward zero'], ''],
            ['%.2f', '(double)a / b', '3', '2.67\n', ['(double)a / b int 8 a name: the value it holds',
                '(double)a / b int 8 → double 8 a cast to double: the same value, exactly',
                '(double)a / b int 3 a name: the value it holds',
                '(double)a / b int 3 → double 3 an int converted to a double, for the double beside it',
                '(double)a / b double 8 / double 3 → double 2.666666666666666518636930049979127943515777587890625 two doubles: the double nearest to the exact result'], ''],
            ['%d', '8.0 / 3', '3', '', [], 'the expression is a double, and %d takes an int: write it as (int)(8.0 / 3), or give %f'],
            ['%d', 'a / b', '0', '', [], 'a / b: 8 / 0 divides an int by zero, which C++ leaves undefined'],
        ]) {
            await tab.type('main:not([hidden]) .try input.format', format);
            await tab.type('main:not([hidden]) .try input.b', b);
            await tab.type('main:not([hidden]) .try input.expression', expression);
            const shown = await tab.evaluate(layout, '.answer');
            const { text } = shownLines(shown.lines);
            if (text !== want || shown.refusal !== refusal) {
                fail(`${expression} with ${format} and b = ${b} is answered ${JSON.stringify(text)}, refused '${shown.refusal}'`);
            }
            if (JSON.stringify(shown.steps) !== JSON.stringify(steps)) fail(`${expression} is worked out in the steps ${JSON.stringify(shown.steps)}`);
            if (shown.stepsCut) fail(`the steps of ${expression} stand out past their box`);
            if (refusal && !shown.invalid.includes('expression') && !shown.invalid.includes('b')) {
                fail(`${expression} refused marks [${shown.invalid.join(' ')}] as wrong`);
            }
            // Typing moves nothing below the answer up.
            const now = await below();
            if (now.tables < before.tables - 0.5) fail(`typing ${expression} moves the tables up from ${before.tables} to ${now.tables} pixels`);
            before = now;
        }
        // Where IEEE 754 gives infinity for two finite doubles, or NaN, no
        // step says that it is the double nearest to the exact result.
        {
            await tab.type('main:not([hidden]) .try input.format', '%f');
            await tab.type('main:not([hidden]) .try input.expression', '(1e308 * 10 - 1e308 * 10) * 2');
            const why = (await tab.evaluate(layout, '.answer')).steps.filter((step) => / → double /.test(step))
                .map((step) => step.replace(/^.* → double \S+ /, ''));
            const infinity = 'two doubles: the exact result is beyond a double\'s range, and IEEE 754 gives infinity';
            const want = [infinity, infinity, 'two doubles: the result is not a number, so IEEE 754 gives NaN',
                'two doubles, at least one of them NaN: IEEE 754 gives NaN'];
            const got = why.filter((words) => words.startsWith('two doubles'));
            if (JSON.stringify(got) !== JSON.stringify(want)) {
                fail(`(1e308 * 10 - 1e308 * 10) * 2 is worked out with the words ${JSON.stringify(got)}, not ${JSON.stringify(want)} (web/page.js)`);
            }
        }
        await tab.type('main:not([hidden]) .try input.b', '3');
        await tab.click('main:not([hidden]) .program [role="option"]:nth-child(17)');
        const shown = await tab.evaluate(layout, '.answer');
        if (shown.fields.format !== '%5.2f' || shown.fields.expression !== 'f / b' || shownLines(shown.lines).text !== ' 2.67\n') {
            fail(`line 17 picked puts '${shown.fields.format}' and '${shown.fields.expression}' in the form, not '%5.2f' and 'f / b', answered ' 2.67'`);
        }
        // A question from outside the fields leaves no room of the typed
        // ones' under its answer.
        const space = (await below()).space;
        if (space > 1) fail(`line 17 picked leaves ${space} pixels under its answer`);
        // A line of the tables under the operands picked asks its
        // expression too; a new question in the address puts in what it
        // does not hold as the page opens with it.
        await tab.click('main:not([hidden]) .try [id^="tables-"] [role="option"]:nth-child(3)');
        let picked = await tab.evaluate(layout, '.answer');
        if (picked.fields.expression !== 'static_cast<double>(a / b)' || picked.fields.format !== '%5.2f') {
            fail(`line 3 of the tables picked puts '${picked.fields.format}' and '${picked.fields.expression}' in the form`);
        }
        await tab.evaluate((to) => new Promise((done) => { addEventListener('popstate', () => setTimeout(done, 50), { once: true }); location.hash = to; }),
            '#format=%25%2B05d&value=42');
        picked = await tab.evaluate(layout, '.answer');
        if (shownLines(picked.lines).text !== '+0042\n' || picked.fields.expression !== '') {
            fail(`a new question in the address, with no expression, leaves '${picked.fields.expression}' and ${JSON.stringify(shownLines(picked.lines).text)}`);
        }
        // A value refused is marked no more once an expression stands in
        // its place.
        await tab.type('main:not([hidden]) .try input.value', '2.5');
        await tab.type('main:not([hidden]) .try input.expression', 'a');
        const marked = (await tab.evaluate(layout, '.answer')).invalid;
        if (marked.length) fail(`an expression in place of a value refused leaves [${marked.join(' ')}] marked as wrong`);
        await shot(tab, 'numdemo-expression');
        await tab.close();
        const linked = await open(`${fileUrl}#format=%25.2f&expression=(double)a%20%2F%20b`);
        const opened = await linked.evaluate(layout, '.answer');
        if (shownLines(opened.lines).text !== '2.67\n' || opened.steps.length !== 5) {
            fail(`a link with an expression opens with ${JSON.stringify(shownLines(opened.lines).text)} and ${opened.steps.length} steps`);
        }
        await linked.close();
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
        // The report's list: the answers of Try it are lists of their own.
        const list = flat.find((n) => n.role === 'listbox' && n.name === 'The report, line by line') || { children: [] };
        const options = (list.children || []).filter((n) => n.role === 'option');
        if (options.length !== report.split('\n').length - 1) fail(`a screen reader hears ${options.length} lines, not ${report.split('\n').length - 1}`);
        const third = options[2] || {};
        if (!(third.name || '').includes(report.split('\n')[2].trim()) || !(third.name || '').includes(formatOf(3))) {
            fail(`a screen reader hears line 3 as '${third.name}', without its text and its format, ${formatOf(3)}`);
        }
        if (third.description !== words.en[1]) fail(`a screen reader hears line 3 described as '${third.description}', not '${words.en[1]}'`);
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
        if (shown.lines[2] && shown.lines[2].label !== expected[3].czech) {
            fail(`in Czech, beside line 3 stands '${shown.lines[2].label}', not '${expected[3].czech}'`);
        }
        const [line, said] = words.cs;
        await tab.click(`main:not([hidden]) .program [role="option"]:nth-child(${line})`);
        shown = await tab.evaluate(layout);
        if (shown.lines[line - 1].words !== said) fail(`in Czech, line ${line} picked says '${shown.lines[line - 1].words}', not '${said}'`);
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
            ['.value', '2.5', 'hodnota: 2.5 není zapsáno jako celé číslo desítkovými číslicemi a %d bere int'],
            ['.value', 'x', 'hodnota: „x“ není číslo v desítkové soustavě'],
            ['.value', '8', ''],
            ['.b', '0', 'a / b: 8 / 0 dělí int nulou, což C++ nedefinuje'],
        ]) {
            await tab.type(`main:not([hidden]) .try input${selector}`, text);
            shown = await tab.evaluate(layout, '.answer');
            const said = selector === '.b' ? shown.tablesRefusal : shown.refusal;
            if (said !== want) fail(`in Czech, ${text} in ${selector} is refused with '${said}'`);
        }
        await shot(tab, 'numdemo-cs');
        await tab.click('button[data-language="en"]');
        shown = await tab.evaluate(layout);
        if (shown.language !== 'en') fail('the English button leaves the document Czech');
        checkReport('after switching to English', shown);
        await tab.close();
    }

    // Every failure the page says, each on its own: the status says it, and
    // the report shown is the one the page was made with, as it says.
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
            }, 'The program ran here but ended with exit status 1 without writing its whole report; it said: '
                + 'numdemo: write error: I/O error. The report shown is what it wrote when the page was made.'],
            ['without WebAssembly', () => { delete globalThis.WebAssembly; },
                'This browser cannot run WebAssembly, so the program did not run here: the report shown is what it wrote '
                + 'when the page was made. Any current browser can run it.'],
            ['where the module cannot be compiled', () => {
                WebAssembly.Module = function () { throw new WebAssembly.CompileError('not a module'); };
            }, 'The program could not be started here (not a module): the report shown is what it wrote when the page was made.'],
        ];
        for (const [where, init, said] of failures) {
            const tab = await open(fileUrl, { init });
            const shown = await tab.evaluate(layout);
            if (shown.status !== said) fail(`${where}, the page says '${shown.status}', not '${said}'`);
            if (shownLines(shown.lines).text !== report) fail(`${where}, the page does not show the report it was made with`);
            const pictures = shown.lines.some((l) => l.boxes.length);
            if (Boolean(shown.legend) !== pictures) fail(`${where}, the legend is ${shown.legend ? '' : 'not '}shown, with ${pictures ? '' : 'no '}pictures`);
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
                text: document.body.innerText,
                controls: [...document.querySelectorAll('button, [role="option"], [tabindex], input')].filter(shown).length,
                status: document.querySelector('main:not([hidden]) .status').textContent,
            };
        });
        const shown = await tab.evaluate(layout);
        // The report, as the page was made with it, and what it is.
        if (shownLines(shown.lines).text !== report) fail('with scripts off the page does not show the report');
        if (seen.status !== built) fail(`with scripts off the status says '${seen.status}'`);
        // noscript's text is its content to a page whose scripts are off.
        if (!seen.text.includes('Turn on JavaScript') || !seen.text.includes('Zapněte pro tuto stránku JavaScript')) {
            fail(`with scripts off the page says '${seen.text.slice(0, 200)}'`);
        }
        if (!seen.text.includes('What it shows\n')) fail('with scripts off the page does not say what the report shows');
        if (/ran in your browser|starting/.test(seen.text)) fail('with scripts off the page says the program ran here');
        if (seen.controls) fail(`with scripts off the page shows ${seen.controls} controls that cannot work`);
        await shot(tab, 'numdemo-no-scripts');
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
        await tab.click('main:not([hidden]) .program [role="option"]:nth-child(4)');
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
        if (shown.status !== statuses.en) fail(`built with another module, the page says '${shown.status}'`);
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
if (failed) {
    stdout.write(`FAIL: ${engine}: the page is made from web/ (page.html, page.css, page.js); where the report changed, `
        + 'the lines this check expects, by number, are at the top of tests/checks/check-page.mjs\n');
}
exit(failed ? 1 : 0);
