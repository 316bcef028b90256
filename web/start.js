// The page's first script, a small one: it shows the page in the reader's
// language, with the buttons that change it, and marks the report busy,
// before the page is first painted. The page's own script (page.js,
// bundled with the modules) stands in the page as text that no browser
// runs, so that reading it does not hold up the report's first paint; it
// is run once the report is on the screen. The page's
// Content-Security-Policy allows both scripts by their hashes.

import { busy, showLanguage, wanted } from './shown.mjs';

document.querySelector('.languages').hidden = false;
showLanguage(wanted());
// Until page.js has run the program and drawn what it wrote.
busy(true);

requestAnimationFrame(() => setTimeout(() => {
    const script = document.createElement('script');
    script.textContent = document.getElementById('page-script').textContent;
    document.body.append(script);
}));
