// The page's languages: a main for each, and a button for each that shows
// it. Both of the page's scripts show a language: start.js the reader's
// own before the page is first painted, page.js the one a button asks for.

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
