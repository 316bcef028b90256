// What each character of an answer is, worked out by asking the C library
// again: each conversion's field written again with and without each
// flag, the width and the precision, and the value's magnitude alone, so
// that the difference between two of its texts is what a flag, the width
// or the precision made. Nothing here writes a number itself.
//
// A line each, its fields apart by tabs; a place is a byte offset into the
// answer, and a length is in bytes:
//
//   answer TEXT              the answer (\n, \t, \\ and \xHH escaped)
//   puts START LENGTH        puts's text, before the line feed it adds
//   call START FORMAT        a printf call's format, escaped as the answer is
//   percent START 1          the % that %% wrote
//   field START LENGTH CONVERSION TYPE VALUE NAME
//                            a conversion's field; TYPE int, unsigned int
//                            or double; VALUE as the C library writes it
//                            back exactly; NAME what the call calls it
//   width WIDTH LENGTH       the width asked for, and the length of the
//                            text without its fill
//   precision PRECISION given|default
//                            the precision asked for, or a real's when
//                            none is
//   fill START LENGTH left|right|zeros
//   sign START 1 minus|minus-zero|minus-nan|plus|space
//   prefix START LENGTH      0x, 0X, or the 0 that # gives o
//   alternate START LENGTH point|kept
//                            what # added to a real: the point, or the
//                            zeros (and point) that g would drop
//   zeros START LENGTH       the zeros an integer's precision added
//   digits START LENGTH      an integer's digits, or a real's before the
//                            decimal point
//   point START LENGTH       the decimal point
//   fraction START LENGTH    the digits after the point
//   exponent START LENGTH POWER
//   special START LENGTH infinity|nan
//   significant START LENGTH ASKED SHOWN
//                            the significant digits that g and G show,
//                            SHOWN of them, of ASKED
//   style e|f EXPONENT       which style g chose, by the value's exponent
//   dropped ZEROS point|-    the zeros, and the point, that g dropped
//   exact DIGITS             the double, every digit of it
//   rounded up|down|exact DIGIT halfway|-
//                            how the precision rounded it: the first digit
//                            dropped, and whether the rest was exactly half
//   unchanged FLAG REASON    a flag, an integer's precision or l that made
//                            no difference, and why
//   no-digits                precision 0 wrote no digit of the integer 0
//
// Before them, for printf(FORMAT, an expression), the expression and each
// step that working it out took, in order:
//
//   expression TEXT
//   step START LENGTH KIND TYPE VALUE [TYPE VALUE [TYPE VALUE]]
//                            the part of the expression from START, what
//                            was done (src/expression.h), the type and
//                            value it gave, and those of its operands: a
//                            double with every digit it holds
//
// A refusal, on standard error after its message:
//
//   refused NAME ARGUMENTS VALUE...

#include "format.h"
#include "question.h"

#include <locale.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// What a text of a field may hold: at most a width and a precision of 99
// with the largest double's 309 digits, or, for the exact value of a
// double, up to 1074 digits after the point.
constexpr size_t exact_size = 1536;

// Flags to leave out when a field is written again.
enum Without : unsigned char {
    minus = 1,
    plus = 2,
    space = 4,
    alternate = 8,
    zero = 16,
    signs = plus | space,
    all = minus | plus | space | alternate | zero,
};

struct Text {
    char s[exact_size];
    size_t n;
};

// Writes BYTES, N of them, as a field of a line: \, tab, line feed and the
// other control characters escaped.
void put_escaped(FILE* out, const char* bytes, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\') {
            (void)fputs("\\\\", out);
        } else if (c == '\t') {
            (void)fputs("\\t", out);
        } else if (c == '\n') {
            (void)fputs("\\n", out);
        } else if (c < 0x20 || c == 0x7f) {
            (void)fprintf(out, "\\x%02x", c);
        } else {
            (void)fputc(c, out);
        }
    }
}

// The conversion C again, less the flags WITHOUT, with or without its
// width and precision, as a format: "%-+5.2f". LETTER, if given, in place
// of C's own.
void conversion_format(
    const Conversion& c, unsigned without, bool width, bool precision, char letter, char (&out)[32])
{
    size_t n = 0;
    out[n++] = '%';
    const struct {
        bool on;
        unsigned bit;
        char flag;
    } flags[] = {
        { c.minus, minus, '-' },
        { c.plus, plus, '+' },
        { c.space, space, ' ' },
        { c.alternate, alternate, '#' },
        { c.zero, zero, '0' },
    };
    for (const auto& f : flags) {
        if (f.on && (without & f.bit) == 0) {
            out[n++] = f.flag;
        }
    }
    if (width && c.width >= 0) {
        n += static_cast<size_t>(snprintf(out + n, sizeof out - n, "%d", c.width));
    }
    if (precision && c.precision >= 0) {
        n += static_cast<size_t>(snprintf(out + n, sizeof out - n, ".%d", c.precision));
    }
    if (c.long_real) {
        out[n++] = 'l';
    }
    out[n++] = letter != 0 ? letter : c.letter;
    out[n] = '\0';
}

// V, or its magnitude, as the value of a conversion of TYPE.
struct Number {
    char type;
    int i;
    unsigned u;
    double d;
};
Number magnitude(const Value& v)
{
    Number m { v.type, v.i, v.u, v.d };
    if (v.type == 'i' && v.i < 0) {
        // INT_MIN's magnitude is no int: the unsigned int's digits are the same.
        m.type = 'u';
        m.u = 0U - static_cast<unsigned>(v.i);
    } else if (v.type == 'd') {
        m.d = fabs(v.d);
    }
    return m;
}

// printf(FORMAT, N) by the C library.
Text write(const char* format, const Number& n)
{
    Text t {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int written = 0;
    if (n.type == 'i') {
        written = snprintf(t.s, sizeof t.s, format, n.i);
    } else if (n.type == 'u') {
        written = snprintf(t.s, sizeof t.s, format, n.u);
    } else {
        written = snprintf(t.s, sizeof t.s, format, n.d);
    }
#pragma GCC diagnostic pop
    t.n = written < 0 ? 0 : static_cast<size_t>(written);
    return t;
}

bool same(const Text& x, const Text& y) { return x.n == y.n && memcmp(x.s, y.s, x.n) == 0; }

// What can be asked again of one field.
enum Keep : unsigned char { nothing = 0, width = 1, precision = 2, of_magnitude = 4 };

// Characters of a text: from where, and how many.
struct Span {
    size_t from;
    size_t length;
};

// A conversion's field, C's for V, as the call wrote it (TEXT), and what
// is worked out of it: its text without fill (NATURAL) and where the
// characters of that stand in the field, with the fill (FILL of it) put in
// at INSERTED.
struct Field {
    FILE* out;
    const Conversion& c;
    const Value& v;
    size_t start;
    Text text;
    Text natural {};
    bool alternate_unseen = false;
    size_t inserted = 0;
    size_t fill = 0;

    // The field again, less the flags WITHOUT, with what KEEP says of the
    // width, the precision and the value: its magnitude (with the letter
    // of an unsigned conversion where an int's magnitude needs one).
    Text again(unsigned without, unsigned keep) const
    {
        const Number n
            = (keep & of_magnitude) != 0 ? magnitude(v) : Number { v.type, v.i, v.u, v.d };
        char format[32];
        conversion_format(c, without, (keep & width) != 0, (keep & precision) != 0,
            n.type != v.type ? 'u' : 0, format);
        return write(format, n);
    }

    // A part of the field, where it stands in its text without fill, and
    // what more is said of it.
    void part(const char* kind, const Span& span, const char* more = nullptr) const
    {
        const size_t at = start + (span.from < inserted ? span.from : span.from + fill);
        (void)fprintf(out, "%s\t%zu\t%zu", kind, at, span.length);
        if (more != nullptr) {
            (void)fprintf(out, "\t%s", more);
        }
        (void)fputc('\n', out);
    }
};

// The fill of field F: spaces on the left, or on the right for -, or zeros
// put in where the text without fill goes on as the field does (after the
// sign and the prefix).
void fill(Field* f)
{
    const Text& text = f->text;
    const Text& natural = f->natural;
    if (text.n <= natural.n) {
        return;
    }
    const size_t n = text.n - natural.n;
    const char* kind = "left";
    if (f->c.minus) {
        kind = "right";
        f->inserted = natural.n;
    } else if (!same(f->again(zero, width | precision), text)) {
        kind = "zeros";
        for (; f->inserted < natural.n; f->inserted++) {
            const size_t k = f->inserted;
            if (memcmp(text.s, natural.s, k) == 0
                && memcmp(text.s + k + n, natural.s + k, natural.n - k) == 0) {
                break;
            }
        }
    }
    f->fill = n;
    (void)fprintf(f->out, "fill\t%zu\t%zu\t%s\n", f->start + f->inserted, n, kind);
}

// The sign of field F, LENGTH of it where there is one.
void sign(const Field& f, size_t length)
{
    if (length == 0) {
        return;
    }
    const char* which = "space";
    if (f.v.type == 'd' && is_negative(f.v.d)) {
        // -0 and a NaN have the sign too, where its bit is set.
        which = "minus";
        if (f.v.d == 0) {
            which = "minus-zero";
        } else if (isnan(f.v.d)) {
            which = "minus-nan";
        }
    } else if (f.v.type == 'i' && f.v.i < 0) {
        which = "minus";
    } else if (f.c.plus) {
        which = "plus";
    }
    f.part("sign", { 0, length }, which);
}

// The sign, prefix, zeros and digits of an integer's field.
void integer_parts(const Field& f)
{
    const Text without_alternate = f.again(all, precision | of_magnitude);
    const Text with_alternate = f.alternate_unseen
        ? without_alternate
        : f.again(all & ~alternate, precision | of_magnitude);
    const Text digits = f.again(all, of_magnitude);
    const size_t signs_length = f.natural.n - with_alternate.n;
    const size_t prefix = with_alternate.n - without_alternate.n;
    const size_t zeros = without_alternate.n > digits.n ? without_alternate.n - digits.n : 0;
    const size_t body = signs_length + prefix + zeros;
    sign(f, signs_length);
    if (prefix > 0) {
        f.part("prefix", { signs_length, prefix });
    }
    if (zeros > 0) {
        f.part("zeros", { signs_length + prefix, zeros });
    }
    if (f.natural.n > body) {
        f.part("digits", { body, f.natural.n - body });
    }
}

// Where a real's text has its exponent, and its decimal point.
struct Mantissa {
    size_t end;
    size_t point;
};
Mantissa mantissa(const Text& text, char e)
{
    const char* exponent = e != 0 ? static_cast<const char*>(memchr(text.s, e, text.n)) : nullptr;
    const size_t end = exponent != nullptr ? static_cast<size_t>(exponent - text.s) : text.n;
    // The C library's decimal point, one character in every locale it has.
    const char* point = static_cast<const char*>(memchr(text.s, *localeconv()->decimal_point, end));
    return { end, point != nullptr ? static_cast<size_t>(point - text.s) : end };
}

// A real's field without its sign: its TEXT, which stands FROM there in
// the field's text without fill, and the letter E its exponent begins
// with, or 0 for none.
struct Body {
    const Text& text;
    size_t from;
    char e;
};

// The digits, point, fraction and exponent of a real's body B.
void real_parts(const Field& f, const Body& b)
{
    const Text& text = b.text;
    const Mantissa m = mantissa(text, b.e);
    f.part("digits", { b.from, m.point });
    if (m.point < m.end) {
        f.part("point", { b.from + m.point, 1 });
        if (m.end > m.point + 1) {
            f.part("fraction", { b.from + m.point + 1, m.end - m.point - 1 });
        }
    }
    if (m.end < text.n) {
        char power[16];
        (void)snprintf(power, sizeof power, "%ld", strtol(text.s + m.end + 1, nullptr, 10));
        f.part("exponent", { b.from + m.end, text.n - m.end }, power);
    }
}

// The significant digits of g's body B: from its first digit that is not
// 0 (or its first digit, for zero, whose digits are all zeros, as
// 0.00000 of %#g) to the end of its mantissa, of ASKED.
void significant(const Field& f, const Body& b, int asked)
{
    const Text& text = b.text;
    const size_t end = mantissa(text, b.e).end;
    size_t first = end;
    size_t lead = end;
    for (size_t i = 0; i < end; i++) {
        if (text.s[i] >= '0' && text.s[i] <= '9') {
            lead = lead == end ? i : lead;
            first = first == end && text.s[i] != '0' ? i : first;
        }
    }
    first = first == end ? lead : first;
    int shown = 0;
    for (size_t i = first; i < end; i++) {
        shown += text.s[i] >= '0' && text.s[i] <= '9' ? 1 : 0;
    }
    char more[32];
    (void)snprintf(more, sizeof more, "%d\t%d", asked, shown);
    f.part("significant", { b.from + first, end - first }, more);
}

// g's field: its style as C gives it, from the exponent X of e with the
// same precision less one: f's where P > X >= -4, else e's (not by %#g,
// which glibc writes without its zeros where rounding carries to the next
// power of ten, as 1.e+06 for 999999.9); the parts of that style, the
// significant digits, and the zeros and point that g dropped from that
// style's text with the zeros kept.
void g_parts(const Field& f, const Text& body, size_t from)
{
    int asked = f.c.precision < 0 ? 6 : f.c.precision;
    asked = asked == 0 ? 1 : asked;
    char e = 'e';
    if (f.c.letter == 'G') {
        e = 'E';
    }
    Conversion k = f.c;
    k.alternate = true;
    k.precision = asked - 1;
    k.letter = e;
    const Field as_e_field { f.out, k, f.v, f.start, f.text };
    const Text as_e = as_e_field.again(all & ~alternate, precision | of_magnitude);
    const long x = strtol(as_e.s + mantissa(as_e, e).end + 1, nullptr, 10);
    const bool e_style = x < -4 || x >= asked;
    k.letter = 'f';
    k.precision = asked - 1 - static_cast<int>(x);
    const Field as_f_field { f.out, k, f.v, f.start, f.text };
    const Text kept = e_style ? as_e : as_f_field.again(all & ~alternate, precision | of_magnitude);
    (void)fprintf(f.out, "style\t%s\t%ld\n", e_style ? "e" : "f", x);
    real_parts(f, { body, from, e_style ? e : '\0' });
    significant(f, { body, from, e }, asked);
    if (!f.c.alternate && kept.n > body.n) {
        // The text with # has a point that the style writes without #
        // only before a digit: none where its precision is 0, as %.0f of
        // 100000 has none, so none is dropped there.
        const char point = *localeconv()->decimal_point;
        const bool point_gone
            = memchr(kept.s, point, kept.n) != nullptr && memchr(body.s, point, body.n) == nullptr;
        const int style_precision = e_style ? asked - 1 : k.precision;
        const bool point_dropped = point_gone && style_precision > 0;
        const size_t zeros = kept.n - body.n - (point_gone ? 1 : 0);
        if (zeros > 0 || point_dropped) {
            (void)fprintf(f.out, "dropped\t%zu\t%s\n", zeros, point_dropped ? "point" : "-");
        }
    }
}

// What # added to a real's BODY, from FROM, where it added anything: the
// text without it goes on as the body does, but for what # put in.
void what_alternate_added(const Field& f, const Text& body, size_t from)
{
    const Text without = f.again(all, precision | of_magnitude);
    if (same(without, body) || body.n <= without.n) {
        return;
    }
    size_t common = 0;
    while (common < without.n && body.s[common] == without.s[common]) {
        common++;
    }
    const bool g = f.c.letter == 'g' || f.c.letter == 'G';
    f.part("alternate", { from + common, body.n - without.n }, g ? "kept" : "point");
}

// The sign and the rest of a real's field.
void real_field(const Field& f)
{
    const Text body = f.again(all & ~alternate, precision | of_magnitude);
    const size_t from = f.natural.n - body.n;
    sign(f, from);
    const char letter = f.c.letter;
    if (!isfinite(f.v.d)) {
        f.part("special", { from, body.n }, isinf(f.v.d) ? "infinity" : "nan");
    } else if (letter == 'f' || letter == 'F') {
        real_parts(f, { body, from, '\0' });
    } else if (letter == 'e' || letter == 'E') {
        real_parts(f, { body, from, letter });
    } else {
        g_parts(f, body, from);
    }
    if (f.c.alternate) {
        what_alternate_added(f, body, from);
    }
}

void say_rounded(FILE* out, bool up, char dropped, bool half)
{
    (void)fprintf(
        out, "rounded\t%s\t%c\t%s\n", up ? "up" : "down", dropped, half ? "halfway" : "-");
}

// How a precision of KEPT digits after the point rounded F's double: its
// exact digits cut after them, against those shown.
void rounded_fixed(const Field& f, int kept)
{
    FILE* out = f.out;
    const double m = fabs(f.v.d);
    Text exact {};
    exact_decimal(m, exact.s, sizeof exact.s);
    exact.n = strlen(exact.s);
    const char* dot = strchr(exact.s, '.');
    const auto k = static_cast<size_t>(kept);
    const size_t after = dot == nullptr ? 0 : exact.n - static_cast<size_t>(dot - exact.s) - 1;
    if (after <= k) {
        (void)fputs("rounded\texact\t-\t-\n", out);
        return;
    }
    char format[16];
    (void)snprintf(format, sizeof format, "%%.%df", kept);
    const Text shown = write(format, Number { 'd', 0, 0, m });
    const size_t cut = static_cast<size_t>(dot - exact.s) + (k > 0 ? 1 + k : 0);
    say_rounded(out, shown.n != cut || memcmp(shown.s, exact.s, cut) != 0, dot[1 + k],
        dot[1 + k] == '5' && after == k + 1);
}

// The digits of the mantissa of an e style TEXT, into DIGITS; how many.
size_t mantissa_digits(const Text& text, char* digits, size_t size)
{
    size_t n = 0;
    const size_t end = mantissa(text, 'e').end;
    for (size_t i = 0; i < end && n < size; i++) {
        if (text.s[i] >= '0' && text.s[i] <= '9') {
            digits[n++] = text.s[i];
        }
    }
    return n;
}

// How KEPT significant digits in all rounded F's double: its exact digits,
// from the first that is not 0, cut after them, against those shown in
// e's style.
void rounded_significant(const Field& f, int kept)
{
    FILE* out = f.out;
    const double m = fabs(f.v.d);
    Text exact {};
    exact_decimal(m, exact.s, sizeof exact.s);
    char all_digits[exact_size];
    size_t count = 0;
    for (const char* p = exact.s; *p != '\0'; p++) {
        if (*p >= '0' && *p <= '9' && (count > 0 || *p != '0')) {
            all_digits[count++] = *p;
        }
    }
    while (count > 1 && all_digits[count - 1] == '0') {
        count--;
    }
    const auto k = static_cast<size_t>(kept);
    if (count <= k) {
        (void)fputs("rounded\texact\t-\t-\n", out);
        return;
    }
    char format[16];
    (void)snprintf(format, sizeof format, "%%.%de", kept - 1);
    const Text shown = write(format, Number { 'd', 0, 0, m });
    char shown_digits[128];
    (void)mantissa_digits(shown, shown_digits, sizeof shown_digits);
    // Where the digits shown are not those cut, the rounding carried.
    say_rounded(out, memcmp(all_digits, shown_digits, k) != 0, all_digits[k],
        all_digits[k] == '5' && count == k + 1);
}

// The double of field F, every digit of it, and how its precision rounded
// it.
void exact_and_rounded(const Field& f)
{
    char exact[exact_size];
    exact_decimal(f.v.d, exact, sizeof exact);
    (void)fprintf(f.out, "exact\t%s\n", exact);
    const int p = f.c.precision < 0 ? 6 : f.c.precision;
    const char letter = f.c.letter;
    if (letter == 'f' || letter == 'F') {
        rounded_fixed(f, p);
    } else if (letter == 'e' || letter == 'E') {
        rounded_significant(f, p + 1);
    } else {
        rounded_significant(f, p == 0 ? 1 : p);
    }
}

// What is so of a field, for why a flag made no difference to it.
struct Situation {
    const Conversion& c;
    bool integer;
    bool is_unsigned;
    bool negative;
    bool finite;
    bool is_zero;
};

// Why the flag 0 or - made no difference.
const char* why_fill(const Situation& s, bool is_zero_flag)
{
    if (is_zero_flag && s.c.minus) {
        return "minus";
    }
    if (is_zero_flag && s.integer && s.c.precision >= 0) {
        return "precision";
    }
    if (is_zero_flag && !s.finite) {
        return "not-finite";
    }
    return s.c.width < 0 ? "no-width" : "no-room";
}

// Why the flag + or space made no difference.
const char* why_sign(const Situation& s, bool is_space_flag)
{
    if (is_space_flag && s.c.plus) {
        return "plus";
    }
    if (s.is_unsigned) {
        return "unsigned";
    }
    // The space flag's space, where the fill would put one anyway.
    return s.negative ? "negative" : "fill";
}

// Why the flag # made no difference.
const char* why_alternate(const Situation& s)
{
    if (!s.finite) {
        return "not-finite";
    }
    switch (s.c.letter) {
    case 'x':
    case 'X':
        return s.is_zero ? "zero" : "nothing";
    case 'o':
        return "leading-zero";
    case 'g':
    case 'G':
        return "nothing-dropped";
    default:
        return "point";
    }
}

// Each flag of F's that made no difference to its field, and why; its
// precision, where it added no digit; and l.
void unchanged(const Field& f)
{
    const Value& v = f.v;
    const bool real = v.type == 'd';
    const bool negative = real ? is_negative(v.d) : v.type == 'i' && v.i < 0;
    const bool finite = !real || is_finite(v.d);
    const Situation situation { f.c, !real, v.type == 'u', negative, finite,
        (v.type == 'i' && v.i == 0) || (v.type == 'u' && v.u == 0) };
    const struct {
        bool on;
        unsigned bit;
        const char* name;
    } flags[] = {
        { f.c.minus, minus, "-" },
        { f.c.plus, plus, "+" },
        { f.c.space, space, "space" },
        { f.c.alternate, alternate, "#" },
        { f.c.zero, zero, "0" },
    };
    // # that writes its prefix is shown so, and said to have made no
    // difference only where it made none at all: in %#03o of 8, the 0 is
    // #'s, though 0 fill would write one without it.
    const bool prefix_shown = f.c.alternate && situation.integer && !f.alternate_unseen
        && !same(f.again(all & ~alternate, precision | of_magnitude),
            f.again(all, precision | of_magnitude));
    for (const auto& flag : flags) {
        if (!flag.on || !same(f.again(flag.bit, width | precision), f.text)
            || (flag.bit == alternate && prefix_shown)) {
            continue;
        }
        const char* why = why_alternate(situation);
        if (flag.bit == minus || flag.bit == zero) {
            why = why_fill(situation, flag.bit == zero);
        } else if (flag.bit == plus || flag.bit == space) {
            why = why_sign(situation, flag.bit == space);
        }
        (void)fprintf(f.out, "unchanged\t%s\t%s\n", flag.name, why);
    }
    if (situation.integer && f.c.precision >= 0) {
        // The digits alone, with the precision and without it.
        if (same(f.again(all, precision | of_magnitude), f.again(all, of_magnitude))) {
            (void)fputs("unchanged\tprecision\tenough-digits\n", f.out);
        } else if (situation.is_zero && f.c.precision == 0) {
            (void)fputs("no-digits\n", f.out);
        }
    }
    if (f.c.long_real) {
        (void)fputs("unchanged\tl\tdouble\n", f.out);
    }
}

// The field that C wrote for V at START of the answer, TEXT, part by part.
void field(FILE* out, const char* format, const Conversion& c, const Value& v, size_t start,
    const Text& text)
{
    char value[32];
    const char* type = "double";
    if (v.type == 'i') {
        (void)snprintf(value, sizeof value, "%d", v.i);
        type = "int";
    } else if (v.type == 'u') {
        (void)snprintf(value, sizeof value, "%u", v.u);
        type = "unsigned int";
    } else {
        shortest_decimal(v.d, value, sizeof value);
    }
    (void)fprintf(out, "field\t%zu\t%zu\t", start, text.n);
    put_escaped(out, format + c.start, c.end - c.start);
    (void)fprintf(out, "\t%s\t%s\t", type, value);
    put_escaped(out, v.name, strlen(v.name));
    (void)fputc('\n', out);

    Field f { out, c, v, start, text };
    // The text without fill: no width, and so nothing for - or 0 to do;
    // nor #, where the field is the same without it and not without 0:
    // %#010o's first 0 is the fill's, which writes it with or without #.
    f.alternate_unseen = c.alternate && same(f.again(alternate, width | precision), text)
        && !same(f.again(zero, width | precision), text);
    f.natural = f.again(f.alternate_unseen ? minus | zero | alternate : minus | zero, precision);
    if (c.width >= 0) {
        (void)fprintf(out, "width\t%d\t%zu\n", c.width, f.natural.n);
    }
    if (c.precision >= 0) {
        (void)fprintf(out, "precision\t%d\tgiven\n", c.precision);
    } else if (v.type == 'd') {
        (void)fputs("precision\t6\tdefault\n", out);
    }
    fill(&f);
    if (v.type != 'd') {
        integer_parts(f);
    } else {
        real_field(f);
    }
    unchanged(f);
    if (v.type == 'd' && isfinite(v.d)) {
        exact_and_rounded(f);
    }
}

// A value, as a step says it: a double with every digit it holds.
void typed_value(FILE* out, const Typed& value)
{
    if (value.type == 'i') {
        (void)fprintf(out, "\tint\t%d", value.i);
        return;
    }
    char exact[exact_size];
    exact_decimal(value.d, exact, sizeof exact);
    (void)fprintf(out, "\tdouble\t%s", exact);
}

void steps(const Expression& e, FILE* out)
{
    (void)fputs("expression\t", out);
    put_escaped(out, e.text, strlen(e.text));
    (void)fputc('\n', out);
    for (int k = 0; k < e.count; k++) {
        const Step& s = e.steps[k];
        (void)fprintf(out, "step\t%zu\t%zu\t%s", s.start, s.length, s.kind);
        typed_value(out, s.value);
        for (int o = 0; o < s.operands; o++) {
            typed_value(out, s.operand[o]);
        }
        (void)fputc('\n', out);
    }
}

} // namespace

void explain_refusal(const Refusal& refusal, FILE* out)
{
    (void)fprintf(out, "refused\t%s\t%s", refusal.name, refusal.arguments);
    for (int k = 0; k < refusal.count; k++) {
        (void)fputc('\t', out);
        put_escaped(out, refusal.values[k], strlen(refusal.values[k]));
    }
    (void)fputc('\n', out);
}

void explain(const Question& question, const char* answer, size_t length, FILE* out)
{
    (void)fputs("answer\t", out);
    put_escaped(out, answer, length);
    (void)fputc('\n', out);
    if (question.has_expression) {
        steps(question.expression, out);
    }
    size_t at = 0;
    for (int k = 0; k < question.count; k++) {
        const Call& call = question.calls[k];
        if (call.puts) {
            const size_t n = strlen(call.format);
            (void)fprintf(out, "puts\t%zu\t%zu\n", at, n);
            at += n + 1;
            continue;
        }
        (void)fprintf(out, "call\t%zu\t", at);
        put_escaped(out, call.format, strlen(call.format));
        (void)fputc('\n', out);
        size_t from = 0;
        int next = 0;
        for (;;) {
            const size_t piece_start = from;
            Piece piece = Piece::end;
            Conversion c;
            Refusal refusal;
            if (!next_piece(call.format, &from, &piece, &c, &refusal) || piece == Piece::end) {
                break;
            }
            if (piece == Piece::text) {
                at += from - piece_start;
            } else if (piece == Piece::percent) {
                (void)fprintf(out, "percent\t%zu\t1\n", at);
                at += 1;
            } else {
                const Value& v = call.values[next++];
                char conversion[32];
                conversion_format(c, 0, true, true, 0, conversion);
                const Text text = write(conversion, Number { v.type, v.i, v.u, v.d });
                // The field as the whole call wrote it; were it not, nothing
                // more is said of it.
                if (at + text.n > length || memcmp(answer + at, text.s, text.n) != 0) {
                    return;
                }
                field(out, call.format, c, v, at, text);
                at += text.n;
            }
        }
    }
}
