// numdemo-try's explanation of an answer (numdemo-try --explain, whose
// lines src/explain.cpp describes), read into what the page draws and says:
// the answer, and each field with its parts, by their places in the
// answer's text (as a string, not in bytes), and what it says of them.

const unescape = (field) => field.replace(/\\(x[0-9a-f]{2}|.)/g, (_, c) => (
    c.length === 3 ? String.fromCharCode(parseInt(c.slice(1), 16)) : { n: '\n', t: '\t' }[c] || c));

// The places in TEXT, a string, of each byte offset of its UTF-8 bytes.
function places(text) {
    const at = [];
    let i = 0;
    for (const character of text) {
        const bytes = new TextEncoder().encode(character).length;
        for (let k = 0; k < bytes; k++) at.push(i);
        i += character.length;
    }
    at.push(i);
    return at;
}

// OUTPUT of numdemo-try --explain: { answer, puts, percents, fields,
// expression, steps }, each field { start, length, conversion, type, value,
// name, width, natural, precision, defaultPrecision, parts: [{ kind, start,
// length, ... }], unchanged: [{ flag, why }], ... }, each step of an
// expression { start, length, kind, type, value, operands: [{ type, value }] }
// (its place in the expression's string).
export function readExplanation(output) {
    const lines = output.replace(/\n$/, '').split('\n').map((line) => line.split('\t').map(unescape));
    const answer = lines.length && lines[0][0] === 'answer' ? lines[0][1] : '';
    const at = places(answer);
    const span = (start, length) => ({ start: at[start], length: at[Number(start) + Number(length)] - at[start] });
    const explained = { answer, puts: [], percents: [], fields: [], expression: null, steps: [] };
    let field = null;
    let inExpression = [];
    for (const [kind, ...rest] of lines.slice(1)) {
        switch (kind) {
        case 'puts':
            explained.puts.push(span(rest[0], rest[1]));
            break;
        case 'percent':
            explained.percents.push(span(rest[0], rest[1]));
            break;
        case 'call':
            break;
        case 'expression':
            explained.expression = rest[0];
            inExpression = places(rest[0]);
            break;
        case 'step': {
            // Its place in the expression (in bytes there too), what it
            // did, and the type and value of it and of each operand.
            const [start, length, what, ...typed] = rest;
            const values = [];
            for (let k = 0; k < typed.length; k += 2) values.push({ type: typed[k], value: typed[k + 1] });
            const [result, ...operands] = values;
            const from = inExpression[start];
            explained.steps.push({ start: from, length: inExpression[Number(start) + Number(length)] - from, kind: what, ...result, operands });
            break;
        }
        case 'field':
            field = { ...span(rest[0], rest[1]), conversion: rest[2], type: rest[3], value: rest[4], name: rest[5],
                parts: [], unchanged: [] };
            explained.fields.push(field);
            break;
        case 'width':
            field.width = Number(rest[0]);
            field.natural = Number(rest[1]);
            break;
        case 'precision':
            field.precision = Number(rest[0]);
            field.defaultPrecision = rest[1] === 'default';
            break;
        case 'style':
            field.style = rest[0];
            field.power = Number(rest[1]);
            break;
        case 'dropped':
            field.dropped = { zeros: Number(rest[0]), point: rest[1] === 'point' };
            break;
        case 'exact':
            field.exact = rest[0];
            break;
        case 'rounded':
            field.rounded = { how: rest[0], digit: rest[1], halfway: rest[2] === 'halfway' };
            break;
        case 'unchanged':
            field.unchanged.push({ flag: rest[0], why: rest[1] });
            break;
        case 'no-digits':
            field.noDigits = true;
            break;
        default:
            // A part of the field: its kind, place and what more it says.
            field.parts.push({ kind, ...span(rest[0], rest[1]), more: rest.slice(2) });
        }
    }
    return explained;
}

// numdemo-try's refusal, from its standard error under --explain: { name,
// arguments: [...], values: [...] }, or null.
export function readRefusal(stderr) {
    const line = stderr.split('\n').find((l) => l.startsWith('refused\t'));
    if (!line) return null;
    const [, name, arguments_, ...values] = line.split('\t').map(unescape);
    return { name, arguments: arguments_ ? arguments_.split(',') : [], values };
}
