// The page's first script, a small one: it shows the page in the reader's
// language, with the buttons that change it and what tells of the
// report's pictures, and marks the report busy, before the page is first
// painted. What stands below the report (Try it, what the report shows,
// the page's messages) is in noscript elements, which a browser that runs
// scripts reads as text, and the page's own script (page.js, bundled with
// the modules) stands in the page as text that no browser runs, so that
// neither holds up the report's first paint: once the report is on the
// screen, this makes the one into the page and runs the other. The page's
// Content-Security-Policy allows both scripts by their hashes.

import { busy, guides, showLanguage, wanted } from './shown.mjs';

document.querySelector('.languages').hidden = false;
showLanguage(wanted());
// Until page.js has run the program and drawn what it wrote.
busy(true);
// The report's pictures come where the program can run: so that it stays
// where it is first painted, what tells of them is in the page already.
guides(typeof WebAssembly === 'object' && typeof DecompressionStream === 'function');

requestAnimationFrame(() => setTimeout(() => {
    // What stands below the report, which the browser read as text.
    for (const later of document.querySelectorAll('noscript.later')) {
        const parsed = document.createElement('template');
        parsed.innerHTML = later.textContent;
        later.replaceWith(parsed.content);
    }
    const script = document.createElement('script');
    script.textContent = document.getElementById('page-script').textContent;
    document.body.append(script);
}));
