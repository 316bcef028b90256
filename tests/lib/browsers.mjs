// The browser engines that the page's tests open it in, each as Debian
// packages it, downloading nothing: Chromium and Firefox driven by
// puppeteer-core (over the DevTools protocol and WebDriver BiDi), WebKit
// (WebKitGTK's MiniBrowser) by its own WebDriver server, WebKitWebDriver,
// over plain HTTP. Each gives tabs with the same few operations; what an
// engine cannot do, its tab says, and the test skips that check there.
//
//   const browser = await launch(engine, nodeModules, scratch)
//       engine       chromium, firefox or webkit
//       nodeModules  where npm installed puppeteer-core
//       scratch      a folder of the test's own (WebKit's locale)
//   browser.missing          why the engine cannot run here, or null
//   const tab = await browser.open(url, options)
//       options: width, height (the viewport: 1000 x 900 by default),
//       language (cs, en), mobile, dark, scripts (false: turned off),
//       init (a function run in the page before its own scripts)
//   tab.evaluate(fn, ...args)   fn's result in the page (a function whose
//                               source is sent: it sees nothing of ours)
//   tab.inject(source)          runs a script in the page, whatever its
//                               Content-Security-Policy allows
//   tab.click(selector), tab.press(key)     as a user does
//   tab.type(selector, text)    replaces what a field holds, key by key
//   tab.screenshot(file)
//   await tab.consoleErrors()   what the console said as errors
//   tab.requests                every URL it asked for (where it can tell)
//   tab.close(), browser.close()
//   browser.cannot(what)        null, or why the engine cannot do what:
//                               init, scripts, dark, requests, fullpage,
//                               accessibility, language
//
// A browser that does not start, or stops answering, is an error that says
// so within a bound (WebKit's driver and MiniBrowser are started again
// once first): never a silent wait until the test's time runs out.

import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { delimiter, join, resolve } from 'node:path';
import { env, stderr } from 'node:process';

// How long a browser may take to start, and to answer one command, a
// page's load among them, before the test says that it did not: bounds for
// a hang, not guesses of its speed.
const startWithin = 30000;
const answerWithin = 60000;

const onPath = (name) => (env.PATH || '').split(delimiter).map((d) => join(d, name)).find((f) => existsSync(f));

// Where Debian puts MiniBrowser: beside WebKitGTK's library, under the
// multiarch folder of the machine.
function miniBrowser() {
    if (env.MINIBROWSER) return env.MINIBROWSER;
    for (const arch of existsSync('/usr/lib') ? readdirSync('/usr/lib') : []) {
        for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
            const file = join('/usr/lib', arch, version, 'MiniBrowser');
            if (existsSync(file)) return file;
        }
    }
    return null;
}

const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;

export async function launch(engine, nodeModules, scratch) {
    if (engine === 'chromium' || engine === 'firefox') return puppeteerEngine(engine, nodeModules);
    if (engine === 'webkit') return webkitEngine(scratch);
    throw new Error(`no engine ${engine}`);
}

async function puppeteerEngine(engine, nodeModules) {
    const executable = engine === 'chromium'
        ? env.CHROMIUM || onPath('chromium') || onPath('chromium-browser')
        : env.FIREFOX || onPath('firefox-esr') || onPath('firefox');
    if (!executable) {
        return { missing: engine === 'chromium' ? 'no Chromium (Debian\'s chromium)' : 'no Firefox (Debian\'s firefox-esr)' };
    }
    const puppeteer = createRequire(join(resolve(nodeModules), 'numdemo'))('puppeteer-core');
    // One browser for each language (and, for Firefox, for scripts off and
    // for the dark scheme), started when first asked for: these are set
    // when it starts.
    const browsers = {};
    const start = (language, scripts, dark) => {
        const key = `${language} ${scripts} ${dark}`;
        browsers[key] ||= engine === 'chromium'
            ? puppeteer.launch({
                executablePath: executable,
                headless: true,
                timeout: startWithin,
                protocolTimeout: answerWithin,
                // Debian's Chromium runs as root only without its sandbox.
                args: [`--lang=${language}`, `--accept-lang=${language}`, '--disable-gpu',
                    '--disable-background-networking', '--disable-component-update', '--no-first-run',
                    ...(asRoot ? ['--no-sandbox'] : [])],
                env: { ...env, LANGUAGE: language },
            })
            : puppeteer.launch({
                browser: 'firefox',
                protocol: 'webDriverBiDi',
                executablePath: executable,
                timeout: startWithin,
                protocolTimeout: answerWithin,
                headless: true,
                extraPrefsFirefox: { 'intl.accept_languages': language, 'intl.locale.requested': language,
                    'javascript.enabled': scripts,
                    // 0 is dark, 1 light.
                    'layout.css.prefers-color-scheme.content-override': dark ? 0 : 1 },
            });
        return browsers[key];
    };
    const cannot = {
        chromium: {},
        firefox: {
            accessibility: 'only Chromium gives the accessibility tree',
        },
    }[engine];
    return {
        missing: null,
        cannot: (what) => cannot[what] || null,
        async open(url, options = {}) {
            const firefox = engine === 'firefox';
            const scripts = options.scripts !== false;
            const browser = await start(options.language || 'en', !firefox || scripts, firefox && Boolean(options.dark));
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            const tab = { errors: [], requests: [] };
            page.on('console', (m) => { if (m.type() === 'error') tab.errors.push(m.text()); });
            page.on('pageerror', (e) => tab.errors.push(e.message || String(e)));
            page.on('request', (r) => tab.requests.push(r.url()));
            const mobile = Boolean(options.mobile) && !firefox;
            try {
                await page.setViewport({ width: options.width || 1000, height: options.height || 900, isMobile: mobile, hasTouch: mobile });
            } catch (error) {
                // An older Firefox (Debian 12's 140 ESR, where the security
                // updates' 153 is not installed) sets the viewport, which
                // comes first, but knows nothing of the screen's
                // orientation, which puppeteer sets with it.
                if (!firefox || !/setScreenOrientationOverride/.test(error.message)) throw error;
            }
            if (options.dark && !firefox) await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
            if (!scripts && !firefox) await page.setJavaScriptEnabled(false);
            if (options.init) await page.evaluateOnNewDocument(options.init);
            await page.goto(url, { waitUntil: 'load' });
            return Object.assign(tab, {
                page,
                consoleErrors: async () => tab.errors,
                evaluate: (fn, ...args) => page.evaluate(`(${fn})(...${JSON.stringify(args)})`),
                inject: (source) => page.evaluate(source),
                click: (selector) => page.click(selector),
                async type(selector, text) {
                    // What the field holds selected, so that the keys replace it.
                    await page.focus(selector);
                    await page.$eval(selector, (e) => e.select());
                    await page.keyboard.type(text);
                },
                press: (key) => page.keyboard.press(key),
                screenshot: (file) => page.screenshot({ path: file, fullPage: true }),
                close: () => context.close(),
            });
        },
        async close() {
            for (const browser of Object.values(browsers)) await (await browser).close();
        },
    };
}

// A free port on 127.0.0.1.
function freePort() {
    return new Promise((done, fail) => {
        const server = createServer();
        server.on('error', fail);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => done(port));
        });
    });
}

// One WebDriver command: its value, or an error with the driver's message,
// or that it did not answer within the bound.
function command(port, method, path, body) {
    const data = body === undefined ? '' : JSON.stringify(body);
    return new Promise((done, fail) => {
        const r = request({ host: '127.0.0.1', port, method, path, timeout: answerWithin,
            headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data) } }, (response) => {
            const chunks = [];
            response.on('data', (c) => chunks.push(c));
            response.on('end', () => {
                const text = Buffer.concat(chunks).toString();
                let answer;
                try { answer = JSON.parse(text); } catch { answer = { value: { message: text } }; }
                if (response.statusCode >= 400) fail(new Error(`${method} ${path}: ${answer.value.message || text}`));
                else done(answer.value);
            });
        });
        r.on('timeout', () => r.destroy(new Error(`${method} ${path}: WebKitWebDriver did not answer within ${answerWithin / 1000} s`)));
        r.on('error', fail);
        r.end(data);
    });
}

const keys = { ArrowDown: '\uE015', ArrowUp: '\uE013', Home: '\uE011', End: '\uE010', Tab: '\uE004', Enter: '\uE007' };

async function webkitEngine(scratch) {
    const driver = env.WEBKIT_WEBDRIVER || onPath('WebKitWebDriver');
    const binary = miniBrowser();
    if (!driver || !binary) return { missing: 'no WebKit (Debian\'s webkit2gtk-driver)' };
    if (!env.DISPLAY && !env.WAYLAND_DISPLAY) return { missing: 'no display for WebKit\'s MiniBrowser (Debian\'s xvfb gives one)' };
    // WebKitGTK takes its language from the C library's locale: a Czech one,
    // made in the test's folder where the machine has none.
    const locales = {};
    const locale = (language) => {
        if (language === 'en') return { LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8' };
        if (locales[language] === undefined) {
            const dir = join(scratch, 'locale');
            mkdirSync(dir, { recursive: true });
            const name = `${{ cs: 'cs_CZ' }[language]}.UTF-8`;
            const made = spawnSync('localedef', ['-i', name.replace(/\..*/, ''), '-f', 'UTF-8', join(dir, name)], { stdio: 'ignore' });
            locales[language] = made.status === 0 || existsSync(join(dir, name))
                ? { LOCPATH: dir, LANG: name, LC_ALL: name } : null;
        }
        return locales[language];
    };
    const drivers = {};
    // The driver for LANGUAGE, started, and answering: tried twice, and
    // said in words where it does not start.
    const start = async (language) => {
        if (drivers[language]) return drivers[language];
        for (let attempt = 1; ; attempt++) {
            const port = await freePort();
            const child = spawn(driver, [`--port=${port}`], { stdio: 'ignore', env: { ...env, ...locale(language) } });
            const started = Date.now();
            while (Date.now() - started < startWithin) {
                try {
                    await command(port, 'GET', '/status');
                    drivers[language] = { port, child };
                    return drivers[language];
                } catch {
                    await new Promise((done) => setTimeout(done, 100));
                }
            }
            child.kill();
            if (attempt === 2) throw new Error(`WebKitWebDriver did not start, twice, within ${startWithin / 1000} s each time`);
        }
    };
    // A session, its MiniBrowser started: tried twice, as a browser that
    // does not start once may the next time.
    const session = async (port) => {
        const capabilities = { capabilities: { alwaysMatch: {
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary, args: ['--automation'] },
        } } };
        try {
            return await command(port, 'POST', '/session', capabilities);
        } catch (error) {
            stderr.write(`MiniBrowser did not start (${error.message}): trying again\n`);
            return command(port, 'POST', '/session', capabilities);
        }
    };
    const cannot = {
        init: 'WebDriver classic runs no script before the page\'s own',
        scripts: 'WebKitWebDriver cannot turn scripts off',
        dark: 'WebKitWebDriver cannot ask for the dark scheme',
        fullpage: 'WebDriver classic takes the viewport alone',
        accessibility: 'only Chromium gives the accessibility tree',
    };
    return {
        missing: null,
        cannot: (what) => (what === 'language' && !locale('cs') ? 'no Czech locale can be made (Debian\'s locales)' : cannot[what] || null),
        async open(url, options = {}) {
            const { port } = await start(options.language || 'en');
            const { sessionId } = await session(port);
            const at = `/session/${sessionId}`;
            const send = (method, path, body) => command(port, method, at + path, body);
            // MiniBrowser's window is at least 447 pixels wide: a narrower
            // viewport is a frame of that width in a page of its own.
            let frame = null;
            if ((options.width || 1000) < 447) {
                frame = join(scratch, `frame-${options.width}.html`);
                writeFileSync(frame, '<!DOCTYPE html><html><head><meta charset="utf-8"><title>frame</title></head>'
                    + `<body style="margin:0"><iframe style="border:0;width:${options.width}px;height:${options.height}px"></iframe></body></html>`);
            }
            await send('POST', '/window/rect', { width: Math.max(options.width || 1000, 447) + 80, height: (options.height || 900) + 120 });
            if (frame) {
                await send('POST', '/url', { url: `file://${frame}` });
                // The page itself, from wherever it is, in the frame.
                await send('POST', '/execute/async', { script: 'const [url, done] = arguments; const f = document.querySelector("iframe"); f.onload = () => done(); f.src = url;', args: [url] });
                const element = await send('POST', '/element', { using: 'css selector', value: 'iframe' });
                await send('POST', '/frame', { id: element });
            } else {
                await send('POST', '/url', { url });
            }
            const find = (selector) => send('POST', '/element', { using: 'css selector', value: selector });
            const tab = {
                requests: null,
                // WebKitWebDriver passes on no console: MiniBrowser, run on
                // its own for a few seconds, writes it.
                async consoleErrors() {
                    const lines = [];
                    const child = spawn(binary, ['--enable-write-console-messages-to-stdout=true', url],
                        { stdio: ['ignore', 'pipe', 'pipe'], env: { ...env, ...locale(options.language || 'en') } });
                    // (on standard error, whatever the flag's name says)
                    for (const stream of [child.stdout, child.stderr]) stream.on('data', (d) => lines.push(...d.toString().split('\n')));
                    await new Promise((done) => setTimeout(done, 4000));
                    child.kill();
                    return lines.filter((line) => /CONSOLE.*ERROR/.test(line));
                },
                evaluate: (fn, ...args) => send('POST', '/execute/async', {
                    script: `const done = arguments[arguments.length - 1];
                        Promise.resolve((${fn})(...${JSON.stringify(args)})).then(done, (e) => done({ thrown: String(e) }));`,
                    args: [],
                }),
                inject: (source) => send('POST', '/execute/sync', { script: source, args: [] }),
                async click(selector) {
                    const element = await find(selector);
                    await send('POST', `/element/${Object.values(element)[0]}/click`, {});
                },
                async type(selector, text) {
                    const found = await find(selector);
                    const element = Object.values(found)[0];
                    await send('POST', `/element/${element}/clear`, {});
                    // Its keys drop a character beyond 16 bits (an emoji):
                    // text with one goes in as a paste puts it.
                    if (/[\u{10000}-\u{10FFFF}]/u.test(text)) {
                        await send('POST', '/execute/sync', { script: `const [e, t] = arguments; e.value = t;
                            e.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste', data: t }));`,
                        args: [found, text] });
                        return;
                    }
                    await send('POST', `/element/${element}/value`, { text });
                },
                async press(key) {
                    const value = keys[key] || key;
                    await send('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
                        { type: 'keyDown', value }, { type: 'keyUp', value }] }] });
                },
                async screenshot(file) {
                    writeFileSync(file, Buffer.from(await send('GET', '/screenshot'), 'base64'));
                },
                close: () => send('DELETE', ''),
            };
            return tab;
        },
        async close() {
            for (const { child } of Object.values(drivers)) child.kill();
        },
    };
}
