// Makes numdemo.html: web/page.html with the Czech of web/page.cs.html
// beside its English, web/page.css, and web/page.js bundled by esbuild with
// the WASI layer it imports, the modules MODULE and TRY and the table of the
// report's formats and values, all inside the one file, with web/start.js,
// which runs it once the report is painted, and a Content-Security-Policy
// that allows those two scripts, that style and WebAssembly, and nothing
// else. The report stands in it as MODULE writes it, run here under
// Node.js: shown before any script runs, and where none can, each line
// with its format, values and note in each language.
//
// usage: node build-page.mjs SOURCE NODE_MODULES MODULE TRY OUTPUT
//
//   SOURCE        the top of the source tree
//   NODE_MODULES  where npm ci installed package.json's packages
//   MODULE        numdemo.wasm
//   TRY           numdemo-try.wasm, which answers the learner's questions
//   OUTPUT        the page to write

import { execFileSync, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { constants, deflateRawSync } from 'node:zlib';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { argv, env, execPath, exit, stderr } from 'node:process';

const [source, nodeModules, module, tryModule, output] = argv.slice(2);
if (output === undefined) {
    stderr.write('usage: node build-page.mjs SOURCE NODE_MODULES MODULE TRY OUTPUT\n');
    exit(2);
}
const required = createRequire(join(resolve(nodeModules), 'numdemo'));
const esbuild = required('esbuild');
const read = (file) => readFileSync(join(source, file), 'utf8');
const fail = (text) => {
    stderr.write(`build-page.mjs: ${text}\n`);
    exit(1);
};

// The table of the report's lines, as doc/conversions.awk reads
// doc/conversions.txt's layout (and the document check reads the copies):
// a row for each line, its format, value and note.
function table(file) {
    const fields = execFileSync('awk', ['-f', join(source, 'doc/conversions.awk'), join(source, file)], {
        encoding: 'utf8',
        env: { ...env, LC_ALL: 'C' },
    });
    if (fields === '') fail(`${file}: no table of the report's lines in it`);
    const rows = fields.replace(/\n$/, '').split('\n').map((line) => {
        const [, format, value, note] = line.split('\t');
        return { format, value, note };
    });
    return { rows };
}
// The formats and values once, the notes in each language: the Czech
// table must hold the English one's formats and values.
const tables = { en: table('doc/conversions.txt'), cs: table('doc/conversions.cs.txt') };
const rows = tables.en.rows.map(({ format, value }) => ({ format, value }));
for (const [language, { rows: own }] of Object.entries(tables)) {
    if (JSON.stringify(own.map(({ format, value }) => ({ format, value }))) !== JSON.stringify(rows)) {
        fail(`the formats and values of the ${language} table are not those of doc/conversions.txt`);
    }
}

// The report, as the module writes it with no argument and no environment.
const ran = spawnSync(execPath, ['--no-warnings', join(source, 'cmake/toolchains/wasi-run.mjs'), module],
    { env: {}, encoding: 'utf8' });
if (ran.status !== 0 || ran.stderr !== '') fail(`${module} exits ${ran.status}, saying: ${ran.stderr || ran.error}`);
const report = ran.stdout;

const html = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
// The report in LANGUAGE's section: a list of its lines, each with its
// format, values and note, which the page's script makes into a list to
// pick lines from.
function reportList(language) {
    const notes = tables[language].rows.map((r) => r.note);
    const items = report.replace(/\n$/, '').split('\n').map((line, i) => {
        const { format, value } = rows[i] || { format: '', value: '' };
        const label = [format && `<code>${html(format)}</code>`, value && `<span class="value">${html(value)}</span>`,
            notes[i] && `<span class="note">${html(notes[i])}</span>`].filter(Boolean).join(' ');
        // When the report is first painted, to tools/page-benchmark.mjs.
        const timing = i === 0 ? ' elementtiming="report"' : '';
        return `<li id="line-${i + 1}-${language}"><span class="line"${timing}><span class="text">${html(line)}</span></span>`
            + `<span class="label">${label}</span></li>`;
    });
    return `<ol class="report">${items.join('')}</ol>`;
}

// The WASI layer's licence, which the minifier would drop.
const shim = '@bjorn3/browser_wasi_shim';
const shimVersion = JSON.parse(readFileSync(join(nodeModules, shim, 'package.json'), 'utf8')).version;
const licence = readFileSync(join(nodeModules, shim, 'LICENSE-MIT'), 'utf8').trim();

// FILE, bundled into one script with what it imports, minified.
async function bundle(file, options = {}) {
    const built = await esbuild.build({
        entryPoints: [join(source, file)],
        bundle: true,
        minify: true,
        write: false,
        format: 'iife',
        target: 'es2020',
        charset: 'utf8',
        ...options,
    });
    return built.outputFiles[0].text.trim();
}
const script = await bundle('web/page.js', {
    nodePaths: [nodeModules],
    legalComments: 'none',
    banner: { js: `/*! ${shim} ${shimVersion}, under the MIT licence:\n\n${licence}\n*/` },
    define: { NUMDEMO_TABLE: JSON.stringify({ rows }) },
    loader: { '.wasm': 'binary' },
    plugins: [{
        name: 'numdemo.wasm',
        setup(build) {
            // Compressed: the page inflates them once the report that it
            // holds is on the screen, and is half as large.
            build.onResolve({ filter: /^numdemo[.]wasm$/ }, () => ({ path: resolve(module), namespace: 'deflated' }));
            build.onResolve({ filter: /^numdemo-try[.]wasm$/ }, () => ({ path: resolve(tryModule), namespace: 'deflated' }));
            build.onLoad({ filter: /.*/, namespace: 'deflated' }, ({ path }) => ({
                contents: deflateRawSync(readFileSync(path), { level: constants.Z_BEST_COMPRESSION }),
                loader: 'binary',
            }));
        },
    }],
});
// The small script that shows the page in the reader's language and runs
// the page's own once the report is painted.
const start = await bundle('web/start.js');
const style = (await esbuild.transform(read('web/page.css'), { loader: 'css', minify: true })).code.trim();

const hash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
const policy = [
    "default-src 'none'",
    `script-src ${hash(start)} ${hash(script)} 'wasm-unsafe-eval'`,
    `style-src ${hash(style)}`,
    // The icon, data:, that stops a browser asking the server for /favicon.ico.
    'img-src data:',
    "base-uri 'none'",
    "form-action 'none'",
].join('; ');

// The page in English, with the Czech main after the English one, hidden
// until the script shows it, and the Czech of noscript beside the English.
const english = read('web/page.html');
const czech = read('web/page.cs.html');
const part = (html, pattern, what) => (pattern.exec(html) || fail(`no ${what} in the page`))[0];
const replace = (html, placeholder, text) => {
    if (!html.includes(placeholder)) fail(`no ${placeholder} in web/page.html`);
    return html.replace(placeholder, () => text);
};
// The status of MAIN with the room of what it says when the program
// wrote the report the page was made with (and so exited 0: any other
// status is a failure), which page.css keeps for it from the first paint.
function withRoom(main) {
    const same = /<p data-message="same">([\s\S]*?)<\/p>/.exec(main) || fail('no message "same" in the page');
    const room = same[1].replace(/\s+/g, ' ').replace('{status}', '0').replace(/"/g, '&quot;');
    return replace(main, '<p class="status" role="status">', `<p class="status" role="status" data-room="${room}">`);
}
// Its ids are the English ones, as po4a leaves them: each language's own.
const czechMain = withRoom(part(czech, /<main[\s\S]*?<\/main>/, '<main>').replace(/^<main/, '<main hidden')
    .replace(/( (?:id|aria-labelledby)="[\w-]+-)en"/g, '$1cs"'));
const czechNoscript = part(czech, /<noscript>[\s\S]*?<\/noscript>/, '<noscript>')
    .replace(/^<noscript>|<\/noscript>$/g, '')
    .replace(/<p>/g, '<p lang="cs">');
let page = withRoom(english);
page = replace(page, '<!-- content-security-policy -->',
    `<meta http-equiv="Content-Security-Policy" content="${policy}">`);
page = replace(page, '<!-- style -->', `<style>${style}</style>`);
page = replace(page, '</noscript>', `${czechNoscript.trim()}\n</noscript>`);
page = replace(page, '</main>', `</main>\n${czechMain}`);
page = replace(page, '<!-- report -->', reportList('en'));
page = replace(page, '<!-- report -->', reportList('cs'));
// Less what a reader never sees: the comments and the line breaks in the
// text, which HTML reads as spaces.
page = page.replace(/<!--(?! (?:script|report) -->)[\s\S]*?-->\n?/g, '').replace(/(?<=[^>\n])\n(?=[^<\n])/g, ' ');
// The page's script as text that no browser runs (text/plain), until
// start.js runs it.
page = replace(page, '<!-- script -->',
    `<script type="text/plain" id="page-script">${script}</script>\n<script>${start}</script>`);
writeFileSync(output, page);
