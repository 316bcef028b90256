// Passes if the page can say, in each of its languages, every refusal of
// numdemo-try's table: each message of TABLE (tests/data/try-cases.txt) is one
// of the messages in the page's English source, PAGE (web/page.html),
// with {1} and on standing for what it puts in; the page says the same
// message of its Czech in its place. A message of numdemo-try's that no
// entry of the page matches would be shown to a Czech reader in English.
//
// usage: node check-try-messages.mjs TABLE PAGE

import { readFileSync } from 'node:fs';
import { argv, exit, stdout } from 'node:process';
import { matchRefusal } from '../../web/refusal.mjs';

const [table, page] = argv.slice(2);

// The words of a line as the shell reads them: '...' and "..." quoted.
function words(line) {
    const found = [];
    let word = null;
    for (let i = 0; i < line.length; i++) {
        const c = line[i];
        if (c === "'") {
            const end = line.indexOf("'", i + 1);
            word = (word || '') + line.slice(i + 1, end);
            i = end;
        } else if (c === '"') {
            let end = i + 1;
            let text = '';
            for (; line[end] !== '"'; end++) text += line[end] === '\\' ? line[++end] : line[end];
            word = (word || '') + text;
            i = end;
        } else if (c === ' ' || c === '\t') {
            if (word !== null) found.push(word);
            word = null;
        } else {
            word = (word || '') + c;
        }
    }
    if (word !== null) found.push(word);
    return found;
}

const unhtml = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&');
const templates = [...readFileSync(page, 'utf8').matchAll(/<p data-refusal="">([^<]*)<\/p>/g)].map((m) => unhtml(m[1]));

let failed = 0;
let count = 0;
for (const line of readFileSync(table, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [status, said, ...args] = words(line);
    // The page asks nothing with too few or too many arguments.
    if (status !== '2' || /^too (few|many) /.test(said)) continue;
    count++;
    // As printf's %b reads the table's text.
    const message = said.replace(/\\(.)/g, (_, c) => ({ n: '\n', t: '\t' }[c] || c));
    if (!templates.some((t) => matchRefusal(t, message))) {
        stdout.write(`FAIL: no message of ${page} matches what numdemo-try says for ${args.join(' ')}: ${message}\n`);
        failed = 1;
    }
}
if (!count) {
    stdout.write(`FAIL: ${table} holds no refusal\n`);
    failed = 1;
}
exit(failed);
