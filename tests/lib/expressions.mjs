// Generated C++ expressions of the ints a and b and the doubles f and g,
// with operands and formats for them, for the tests that compare
// numdemo-try with the compiler and with itself built for this machine.
// All of it follows from SEED alone, the same on every Node.js.
//
//   const { next, pick, expression, intOperands, doubleOperands, formats } = expressions(seed)
//   expression(depth)   { text, cxx, type }: the text, the C++ file's text
//                       of it, and its type, int or double
//
// and, for comparing answers, unsignedNan(text).

export function expressions(seed) {
    // A small generator of its own (xorshift32).
    let state = seed >>> 0 || 1;
    const next = () => {
        state ^= state << 13;
        state >>>= 0;
        state ^= state >>> 17;
        state ^= state << 5;
        state >>>= 0;
        return state / 2 ** 32;
    };
    const pick = (items) => items[Math.floor(next() * items.length)];
    const space = () => pick(['', ' ', ' ']);

    // Literals in decimal as C++ has them (none with a 0 before its digits,
    // which is octal; none out of a double's range, which C++ does not take),
    // some with digit separators.
    const ints = ['0', '1', '2', '3', '7', '10', '100', '46341', '65536', '1000000000', '2147483647', "1'000"];
    const doubles = ['0.5', '2.5', '.5', '3.0', '1e3', '0.1', '1e-3', '2.', '1e308', '0.0', "1'000.5", "1e1'0"];

    // An expression DEPTH deep at most: { text, cxx, type }, where CXX is the
    // text as the C++ file has it: each literal read through a volatile, and
    // a, b, f and g volatile, so that the compiler folds nothing of it (it
    // would fold what the sanitizer then never sees: (3 - a) + a to 3,
    // static_cast<int>(1e308) to an int), and works out every operation as
    // the program runs, as numdemo-try does. Its parts are put in
    // parentheses where they are operations, so that its type is the one the
    // tree has; a chain of operators without them, of ints or of + - * / alone,
    // tries C++'s precedence and associativity, whose type is the same
    // whatever they group.
    function expression(depth) {
        // Both texts of the pieces given, strings and expressions alike.
        const both = (...pieces) => ({
            text: pieces.map((p) => (typeof p === 'string' ? p : p.text)).join(''),
            cxx: pieces.map((p) => (typeof p === 'string' ? p : p.cxx)).join(''),
        });
        if (depth === 0 || next() < 0.25) {
            const leaf = pick(['a', 'b', 'f', 'g', 'int', 'int', 'double']);
            const literal = (text, type) => ({ text, cxx: `v(${text})`, type, leaf: true });
            if (leaf === 'int') return literal(pick(ints), 'int');
            if (leaf === 'double') return literal(pick(doubles), 'double');
            return { text: leaf, cxx: leaf, type: 'ab'.includes(leaf) ? 'int' : 'double', leaf: true };
        }
        const wrap = (e) => (e.leaf && next() < 0.8 ? both(e) : both('(', space(), e, space(), ')'));
        const kind = next();
        if (kind < 0.15) {
            const operand = expression(depth - 1);
            const sign = pick(['-', '-', '+']);
            // - -x, not --x, which is C++'s decrement.
            return { ...both(sign, sign === '-' ? ' ' : space(), wrap(operand)), type: operand.type };
        }
        if (kind < 0.3) {
            const operand = expression(depth - 1);
            const type = pick(['int', 'double']);
            const form = next();
            let cast = both(`${type}(`, operand, ')');
            if (form < 0.4) cast = both(`(${type})`, space(), wrap(operand));
            else if (form < 0.8) cast = both(`static_cast<${type}>(`, operand, ')');
            return { ...cast, type };
        }
        if (kind < 0.4) {
            // A chain of three operands and two operators, grouped as C++ groups them.
            const operands = [expression(0), expression(0), expression(0)];
            const integers = operands.every((o) => o.type === 'int');
            const operators = [pick(integers ? '+-*/%' : '+-*/'), pick(integers ? '+-*/%' : '+-*/')];
            return {
                ...both(operands[0], space(), operators[0], space(), operands[1], space(), operators[1], space(), operands[2]),
                type: integers ? 'int' : 'double',
            };
        }
        const left = expression(depth - 1);
        const right = expression(depth - 1);
        const operator = pick('+-*/%');
        const type = left.type === 'int' && right.type === 'int' ? 'int' : 'double';
        return { ...both(wrap(left), space(), operator, space(), wrap(right)), type };
    }

    const intOperands = ['0', '1', '-1', '2', '3', '8', '-7', '46341', '65536', '2147483647', '-2147483648'];
    const doubleOperands = ['0', '-0', '8', '3', '2.5', '-7.5', '1e10', '1e308', '0.1', '2147483647.5', '-2147483648.5', 'inf', 'nan'];
    const formats = { int: ['%d', '%i', '%5d', '%-6d|', '%+d', '%.3d'], double: ['%.17g', '%f', '%.2f', '%e', '%g', '%10.3f', '%+.1e'] };
    return { next, pick, expression, intOperands, doubleOperands, formats };
}

// C++ says nothing of a NaN's sign, nor does IEEE 754 of one that an
// operation makes, so that two machines may write either: TEXT, an answer
// or its explanation, with each NaN's sign taken out, and the padding that
// the sign's place changes; of an explanation, its steps alone, for what
// it says of the field follows from the sign.
export function unsignedNan(text) {
    if (!/nan/i.test(text)) return text;
    const lines = text.split('\n');
    const explained = lines.some((line) => line.startsWith('step\t'));
    return lines.filter((line) => !explained || line.startsWith('step\t'))
        .map((line) => line.replace(/ *[-+]?(nan) */gi, '$1')).join('\n');
}
