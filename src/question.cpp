// What numdemo-try is asked, checked: a format with one conversion that
// takes its value as it is and that C defines, a value that the
// conversion's type holds, or operands for which every row of numdemo's
// tables is defined. Each refusal says what was wrong and why; and the
// answer, by the C library's printf.

#include "question.h"
#include "expression.h"
#include "format.h"

// The C headers, as numdemo's: no C++ library to link for WebAssembly.
#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// One of the question's arguments: its name, as a refusal names it
// ("value", "a"), and its text.
struct Argument {
    const char* name;
    const char* text;
};

// FORMAT as a C string literal's text reads it into OUT: \n, \t, \\ and \"
// are what C makes of them, every other character but " stands for itself.
bool unescape(const char* text, char (&out)[question_format_size], Refusal* refusal)
{
    size_t n = 0;
    for (const char* p = text; *p != '\0'; p++) {
        char c = *p;
        if (c == '"') {
            char where[refusal_value_size];
            place(text, static_cast<size_t>(p - text), where);
            return refuse(refusal, "unescaped-quote", "format", where);
        }
        if (c == '\\') {
            p++;
            switch (*p) {
            case 'n':
                c = '\n';
                break;
            case 't':
                c = '\t';
                break;
            case '\\':
            case '"':
                c = *p;
                break;
            case '\0':
                return refuse(refusal, "escape-at-end", "format");
            default: {
                // The whole character after the \, however many bytes.
                char escaped[refusal_value_size];
                quote(p, escaped);
                size_t length = 1;
                while (!begins_character(escaped[length])) {
                    length++;
                }
                escaped[length] = '\0';
                return refuse(refusal, "unknown-escape", "format", escaped);
            }
            }
        }
        if (n + 1 >= sizeof out) {
            char most[16];
            (void)snprintf(most, sizeof most, "%zu", sizeof out - 1);
            return refuse(refusal, "format-too-long", "format", most);
        }
        out[n++] = c;
    }
    out[n] = '\0';
    return true;
}

// Refuses ARGUMENT where it holds a control character (a tab is a
// character of text): a link can carry any of them.
bool no_control(const Argument& argument, Refusal* refusal)
{
    for (const char* p = argument.text; *p != '\0'; p++) {
        const auto c = static_cast<unsigned char>(*p);
        unsigned code = 0x100;
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            code = c;
        } else if (c == 0xc2 && static_cast<unsigned char>(p[1]) >= 0x80
            && static_cast<unsigned char>(p[1]) <= 0x9f) {
            // U+0080 to U+009F, in UTF-8.
            code = static_cast<unsigned char>(p[1]);
        }
        if (code != 0x100) {
            char named[16];
            (void)snprintf(named, sizeof named, "U+%04X", code);
            // A format can hold a line feed, as its escape \n; nothing else can.
            const bool in_format = strcmp(argument.name, "format") == 0;
            return refuse(refusal, in_format ? "control-character" : "stray-control-character",
                argument.name, named);
        }
    }
    return true;
}

// The one conversion of FORMAT, into *FOUND.
bool the_conversion(const char* format, Conversion* found, Refusal* refusal)
{
    bool seen = false;
    size_t at = 0;
    for (;;) {
        Piece piece = Piece::end;
        Conversion c;
        if (!next_piece(format, &at, &piece, &c, refusal)) {
            return false;
        }
        if (piece == Piece::end) {
            break;
        }
        if (piece != Piece::conversion) {
            continue;
        }
        if (seen) {
            return refuse(refusal, "second-conversion", "format");
        }
        *found = c;
        seen = true;
    }
    return seen || refuse(refusal, "no-conversion", "format");
}

bool is_space(char c) { return c != '\0' && strchr(" \t\n\v\f\r", c) != nullptr; }

// Refuses an empty ARGUMENT, or one with a space before or after it.
bool written(const Argument& argument, Refusal* refusal)
{
    const char* text = argument.text;
    if (*text == '\0') {
        return refuse(refusal, "empty", argument.name);
    }
    char quoted[refusal_value_size];
    quote(text, quoted);
    if (is_space(*text)) {
        return refuse(refusal, "leading-space", argument.name, quoted);
    }
    if (is_space(text[strlen(text) - 1])) {
        return refuse(refusal, "trailing-space", argument.name, quoted);
    }
    return true;
}

// Whether TEXT is what C++ reads as an octal int: a sign or none, then a 0
// and more digits, and nothing else. strtoll and strtod read it as decimal.
bool octal(const char* text)
{
    const char* p = text + (*text == '-' || *text == '+' ? 1 : 0);
    if (p[0] != '0' || p[1] < '0' || p[1] > '9') {
        return false;
    }
    return strspn(p, "0123456789") == strlen(p);
}

// The values of an integer type.
struct Range {
    const char* type;
    long long least;
    long long most;
};
constexpr Range int_range { "int", INT_MIN, INT_MAX };
constexpr Range unsigned_range { "unsigned int", 0, UINT_MAX };

// ARGUMENT, a whole number in decimal in RANGE, into *N. LETTER is the
// conversion that takes it, or 0 for an operand.
bool whole(
    const Argument& argument, const Range& range, char letter, long long* n, Refusal* refusal)
{
    if (!written(argument, refusal)) {
        return false;
    }
    const char* text = argument.text;
    char quoted[refusal_value_size];
    quote(text, quoted);
    if (octal(text)) {
        return refuse(refusal, "octal-value", argument.name, quoted);
    }
    char end_of[refusal_value_size];
    (void)snprintf(end_of, sizeof end_of, "%lld", range.most);
    char* end = nullptr;
    errno = 0;
    *n = strtoll(text, &end, 10);
    if (end == text || *end != '\0') {
        char* real_end = nullptr;
        (void)strtod(text, &real_end);
        if (real_end == text || *real_end != '\0') {
            return refuse(refusal, "not-decimal", argument.name, quoted);
        }
        if (letter == 0) {
            return refuse(refusal, "operand-not-whole", argument.name, quoted);
        }
        const char conversion[] = { letter, '\0' };
        return refuse(refusal, "not-whole", argument.name, quoted, conversion, range.type);
    }
    if ((errno == ERANGE && *n > 0) || *n > range.most) {
        return refuse(refusal, "too-large", argument.name, quoted, range.type, end_of);
    }
    if (errno == ERANGE || *n < range.least) {
        if (range.least == 0) {
            return refuse(refusal, "negative-unsigned", argument.name, quoted, range.type, end_of);
        }
        char least[32];
        (void)snprintf(least, sizeof least, "%lld", range.least);
        return refuse(refusal, "too-small", argument.name, quoted, range.type, least);
    }
    return true;
}

bool an_int(const Argument& argument, char letter, int* n, Refusal* refusal)
{
    long long read = 0;
    if (!whole(argument, int_range, letter, &read, refusal)) {
        return false;
    }
    *n = static_cast<int>(read);
    return true;
}

// ARGUMENT as strtod reads it, whole, into *X.
bool a_double(const Argument& argument, double* x, Refusal* refusal)
{
    if (!written(argument, refusal)) {
        return false;
    }
    const char* text = argument.text;
    char quoted[refusal_value_size];
    quote(text, quoted);
    if (octal(text)) {
        return refuse(refusal, "octal-value", argument.name, quoted);
    }
    char* end = nullptr;
    errno = 0;
    *x = strtod(text, &end);
    if (end == text || *end != '\0') {
        return refuse(refusal, "not-a-number", argument.name, quoted);
    }
    if (errno == ERANGE && isinf(*x)) {
        return refuse(refusal, "out-of-range", argument.name, quoted);
    }
    // A NaN keeps the sign it is written with, as C says; wasi-libc's
    // strtod drops it.
    if (isnan(*x)) {
        *x = copysign(*x, *text == '-' ? -1.0 : 1.0);
    }
    return true;
}

// Refuses converting the real X to an int in the row OPERATION, which C
// leaves undefined where no int holds X's whole part.
bool fits(const char* operation, double x, const char* arguments, Refusal* refusal)
{
    // INT_MIN - 1 and INT_MAX + 1 are exact in a double.
    if (x > static_cast<double>(INT_MIN) - 1.0 && x < static_cast<double>(INT_MAX) + 1.0) {
        return true;
    }
    // Exactly, where that is short; else as the C library writes it back.
    char exact[1536];
    exact_decimal(x, exact, sizeof exact);
    if (strlen(exact) > 40) {
        shortest_decimal(x, exact, sizeof exact);
    }
    return refuse(refusal, "not-an-int", arguments, operation, exact);
}

// Refuses the integer division (SIGN "/") or remainder (SIGN "%") of X by Y
// in the row OPERATION, where C leaves it undefined.
bool defined(const char* operation, const char* sign, int x, int y, const char* divisor,
    const char* both, Refusal* refusal)
{
    char dividend[16];
    (void)snprintf(dividend, sizeof dividend, "%d", x);
    if (y == 0) {
        return refuse(refusal, "divides-by-zero", divisor, operation, dividend, sign);
    }
    if (x == INT_MIN && y == -1) {
        return refuse(refusal, "quotient-too-large", both, operation, dividend, sign);
    }
    return true;
}

// Refuses the real division X / Y of the row OPERATION where Y is 0, which
// C++ leaves undefined, whatever IEEE 754 hardware gives.
bool real_defined(const char* operation, double x, double y, Refusal* refusal)
{
    if (y != 0) {
        return true;
    }
    char dividend[refusal_value_size];
    char zero[refusal_value_size];
    shortest_decimal(x, dividend, sizeof dividend);
    shortest_decimal(y, zero, sizeof zero);
    return refuse(
        refusal, "double-divide-by-zero", "g", operation, dividend, zero, divided_by_zero(x, y));
}

Value int_value(int x, const char* name)
{
    Value v;
    v.type = 'i';
    v.i = x;
    v.name = name;
    return v;
}

Value real_value(double x, const char* name)
{
    Value v;
    v.type = 'd';
    v.d = x;
    v.name = name;
    return v;
}

// Adds puts(TEXT) to the calls of Q.
void add_puts(Question* q, const char* text)
{
    Call& call = q->calls[q->count++];
    call.puts = true;
    call.format = text;
}

// Adds printf(FORMAT, the values) to the calls of Q.
void add_printf(Question* q, const char* format, const Value& v0, const Value& v1, const Value& v2,
    const Value& v3 = Value())
{
    Call& call = q->calls[q->count++];
    call.format = format;
    call.values[0] = v0;
    call.values[1] = v1;
    call.values[2] = v2;
    call.values[3] = v3;
    call.count = v3.name[0] == '\0' ? 3 : 4;
}

// The operands a, b, f and g, from ARGS.
bool read_operands(const char* const* args, int* a, int* b, double* f, double* g, Refusal* refusal)
{
    return an_int({ "a", args[0] }, 0, a, refusal) && an_int({ "b", args[1] }, 0, b, refusal)
        && a_double({ "f", args[2] }, f, refusal) && a_double({ "g", args[3] }, g, refusal);
}

// The operands of numdemo's tables, every row of them checked, and the
// calls that write them, as numdemo's.
bool operands(const char* const* args, Question* q, Refusal* refusal)
{
    int a = 0;
    int b = 0;
    double f = 0;
    double g = 0;
    if (!read_operands(args, &a, &b, &f, &g, refusal)) {
        return false;
    }
    if (!defined("a / b", "/", a, b, "b", "a,b", refusal)
        || !fits("static_cast<int>(f / b)", f / b, "f,b", refusal)
        || !real_defined("a / g", a, g, refusal)
        || !fits("static_cast<int>(a / g)", a / g, "a,g", refusal)
        || !real_defined("f / g", f, g, refusal)
        || !fits("static_cast<int>(f / g)", f / g, "f,g", refusal)
        || !defined("a % b", "%", a, b, "b", "a,b", refusal)
        || !defined("b % a", "%", b, a, "a", "b,a", refusal)) {
        return false;
    }
    add_puts(q, "\n Delenec Delitel Cele Realne");
    // The integer division is the lesson.
    add_printf(q, "%5d / %5d = %5d %5.2f\n", int_value(a, "a"), int_value(b, "b"),
        int_value(a / b, "a / b"),
        // NOLINTNEXTLINE(bugprone-integer-division)
        real_value(static_cast<double>(a / b), "static_cast<double>(a / b)"));
    add_printf(q, "%5.2f / %5d = %5d %5.2f\n", real_value(f, "f"), int_value(b, "b"),
        int_value(static_cast<int>(f / b), "static_cast<int>(f / b)"), real_value(f / b, "f / b"));
    add_printf(q, "%5d / %5.2f = %5d %5.2f\n", int_value(a, "a"), real_value(g, "g"),
        int_value(static_cast<int>(a / g), "static_cast<int>(a / g)"), real_value(a / g, "a / g"));
    add_printf(q, "%5.2f / %5.2f = %5d %5.2f\n", real_value(f, "f"), real_value(g, "g"),
        int_value(static_cast<int>(f / g), "static_cast<int>(f / g)"), real_value(f / g, "f / g"));
    add_puts(q, "\n Delenec Delitel Zbytek po deleni");
    add_printf(
        q, "%5d %% %5d = %5d\n", int_value(a, "a"), int_value(b, "b"), int_value(a % b, "a % b"));
    add_printf(
        q, "%5d %% %5d = %5d\n", int_value(b, "b"), int_value(a, "a"), int_value(b % a, "b % a"));
    return true;
}

// A format and the value for it, as its conversion takes it.
bool format(const char* const* args, Question* q, Refusal* refusal)
{
    Conversion c;
    if (!unescape(args[0], q->format, refusal) || !the_conversion(q->format, &c, refusal)) {
        return false;
    }
    Call& call = q->calls[q->count++];
    call.format = q->format;
    call.count = 1;
    Value& v = call.values[0];
    v.type = type_of(c.letter);
    if (v.type == 'i') {
        return an_int({ "value", args[1] }, c.letter, &v.i, refusal);
    }
    if (v.type == 'u') {
        long long n = 0;
        if (!whole({ "value", args[1] }, unsigned_range, c.letter, &n, refusal)) {
            return false;
        }
        v.u = static_cast<unsigned>(n);
        return true;
    }
    return a_double({ "value", args[1] }, &v.d, refusal);
}

// A format and an expression for it, and a, b, f and g, if given; else
// numdemo's own. The expression's type is the one the conversion takes.
bool with_expression(const char* const* args, bool operands_given, Question* q, Refusal* refusal)
{
    int a = 8;
    int b = 3;
    double f = 8.0;
    double g = 3.0;
    Conversion c;
    if ((operands_given && !read_operands(args + 2, &a, &b, &f, &g, refusal))
        || !unescape(args[0], q->format, refusal) || !the_conversion(q->format, &c, refusal)) {
        return false;
    }
    Expression& e = q->expression;
    if (!read_expression(args[1], &e, refusal)) {
        return false;
    }
    const char letter[] = { c.letter, '\0' };
    const char takes = type_of(c.letter);
    char text[refusal_value_size];
    quote(e.text, text);
    if (e.value.type == 'd' && takes != 'd') {
        return refuse(refusal, "expression-takes-int", "format,expression", letter, text,
            takes == 'u' ? "unsigned int" : "int");
    }
    if (e.value.type == 'i' && takes == 'd') {
        return refuse(refusal, "expression-takes-double", "format,expression", letter, text);
    }
    if (!work_out(&e, { a, b, f, g }, refusal)) {
        return false;
    }
    Call& call = q->calls[q->count++];
    call.format = q->format;
    call.count = 1;
    Value& v = call.values[0];
    v.name = e.text;
    v.type = takes;
    v.d = e.value.d;
    v.i = e.value.i;
    if (takes == 'u') {
        // An int that is not negative is an unsigned int of the same value.
        if (e.value.i < 0) {
            char value[16];
            (void)snprintf(value, sizeof value, "%d", e.value.i);
            return refuse(
                refusal, "expression-negative-unsigned", "format,expression", letter, value);
        }
        v.u = static_cast<unsigned>(e.value.i);
    }
    q->has_expression = true;
    return true;
}

// printf(CALL's format, its values) into OUT, each value passed as its
// type: the types of every call that ask makes, and no other.
int print(char* out, size_t size, const Call& call)
{
    char types[call_values + 1] = {};
    for (int k = 0; k < call.count; k++) {
        types[k] = call.values[k].type;
    }
    const Value* v = call.values;
    const char* f = call.format;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (strcmp(types, "i") == 0) {
        return snprintf(out, size, f, v[0].i);
    }
    if (strcmp(types, "u") == 0) {
        return snprintf(out, size, f, v[0].u);
    }
    if (strcmp(types, "d") == 0) {
        return snprintf(out, size, f, v[0].d);
    }
    if (strcmp(types, "iiid") == 0) {
        return snprintf(out, size, f, v[0].i, v[1].i, v[2].i, v[3].d);
    }
    if (strcmp(types, "diid") == 0) {
        return snprintf(out, size, f, v[0].d, v[1].i, v[2].i, v[3].d);
    }
    if (strcmp(types, "idid") == 0) {
        return snprintf(out, size, f, v[0].i, v[1].d, v[2].i, v[3].d);
    }
    if (strcmp(types, "ddid") == 0) {
        return snprintf(out, size, f, v[0].d, v[1].d, v[2].i, v[3].d);
    }
    if (strcmp(types, "iii") == 0) {
        return snprintf(out, size, f, v[0].i, v[1].i, v[2].i);
    }
#pragma GCC diagnostic pop
    return -1;
}

} // namespace

bool ask(int count, const char* const* args, Question* question, Refusal* refusal)
{
    const bool divide = count > 0 && strcmp(args[0], "--divide") == 0;
    const bool expression = count > 0 && strcmp(args[0], "--expression") == 0;
    const char* const format_names[] = { "format", "value" };
    const char* const operand_names[] = { "a", "b", "f", "g" };
    const char* const expression_names[] = { "format", "expression", "a", "b", "f", "g" };
    const char* const* values = divide || expression ? args + 1 : args;
    const int given = divide || expression ? count - 1 : count;
    const char* const* names = format_names;
    if (divide) {
        names = operand_names;
        if (given != 4) {
            return refuse(refusal, given < 4 ? "too-few-operands" : "too-many-operands", "");
        }
    } else if (expression) {
        names = expression_names;
        if (given != 2 && given != 6) {
            return refuse(refusal, "expression-arguments", "");
        }
    } else if (given != 2) {
        return refuse(refusal, given < 2 ? "too-few-arguments" : "too-many-arguments", "");
    }
    for (int k = 0; k < given; k++) {
        if (!no_control({ names[k], values[k] }, refusal)) {
            return false;
        }
    }
    if (divide) {
        return operands(values, question, refusal);
    }
    if (expression) {
        return with_expression(values, given == 6, question, refusal);
    }
    return format(values, question, refusal);
}

size_t answer(const Question& question, char* out, size_t size)
{
    size_t n = 0;
    for (int k = 0; k < question.count; k++) {
        const Call& call = question.calls[k];
        const int written = call.puts ? snprintf(out + n, size - n, "%s\n", call.format)
                                      : print(out + n, size - n, call);
        if (written < 0 || static_cast<size_t>(written) >= size - n) {
            // Cut short, as the buffer is: never for a question that was checked.
            return written < 0 ? n : size - 1;
        }
        n += static_cast<size_t>(written);
    }
    return n;
}
