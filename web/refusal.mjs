// What numdemo-try said, matched against one of its messages as the page
// has them in English, "{1} is ...", {1} and on standing for what it puts
// in. The page says the match in its own language; the tests check that
// every refusal of theirs has a message here.

const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// What SAID put in place of each {N} of TEMPLATE, by N; null where SAID is
// not TEMPLATE's.
export function matchRefusal(template, said) {
    const names = [...template.matchAll(/\{(\d)\}/g)].map((m) => m[1]);
    const m = new RegExp(`^${template.split(/\{\d\}/).map(escape).join('(.*?)')}$`).exec(said);
    return m && Object.fromEntries(names.map((name, k) => [name, m[k + 1]]));
}
