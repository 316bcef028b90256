// How the page is shown: in which of its languages (a main for each, and a
// button for each that shows it), whether its report is still being
// worked on, and whether what tells of the report's pictures is shown.
// Both of the page's scripts use it: start.js shows the reader's language
// and marks the report busy before the page is first painted; page.js
// shows the language a button asks for, and ends the busy mark once it
// has run the program and drawn what it wrote.

export const mains = Object.fromEntries([...document.querySelectorAll('main[lang]')].map((m) => [m.lang, m]));
export const languages = Object.keys(mains);
export const buttons = [...document.querySelectorAll('button[data-language]')];

// Shows the page in LANG.
export function showLanguage(lang) {
    document.documentElement.lang = lang;
    for (const [l, main] of Object.entries(mains)) main.hidden = l !== lang;
    for (const button of buttons) button.setAttribute('aria-pressed', String(button.dataset.language === lang));
    document.title = mains[lang].querySelector('h1').textContent;
}

// The first of the reader's languages that the page has, or English.
export const wanted = () => navigator.languages.map((l) => l.split('-')[0]).find((l) => languages.includes(l)) || 'en';

// Busy, to a screen reader (ON), or no longer.
export function busy(on) {
    for (const main of Object.values(mains)) {
        const program = main.querySelector('.program');
        if (on) program.setAttribute('aria-busy', 'true');
        else program.removeAttribute('aria-busy');
    }
}

// The hint and the legend, which tell of the report's pictures: in the
// page (ON), or not.
export function guides(on) {
    for (const guide of document.querySelectorAll('.program > :is(.hint, .legend)')) guide.hidden = !on;
}
