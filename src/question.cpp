// What numdemo-try is asked, checked: a format with one conversion that
// takes its value as it is and that C defines, a value that the
// conversion's type holds, or operands for which every row of numdemo's
// tables is defined. Each refusal says what was wrong and why.

#include "question.h"

// The C headers, as numdemo's: no C++ library to link for WebAssembly.
#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

using Why = char (&)[question_why_size];

// A width or a precision of more is refused: no lesson needs it, and the
// answer stays short.
constexpr long largest_field = 99;

constexpr const char* conversions = "give one of d i u x X o f F e E g G";

// FORMAT as a C string literal's text reads it into OUT: \n, \t, \\ and \"
// are what C makes of them, every other character stands for itself.
bool unescape(const char* text, char (&out)[question_format_size], Why why)
{
    size_t n = 0;
    for (const char* p = text; *p != '\0'; p++) {
        char c = *p;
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
                (void)snprintf(why, sizeof why, "the format ends in a \\ that escapes nothing");
                return false;
            default:
                (void)snprintf(why, sizeof why,
                    "\\%c is not an escape this reads: only \\n, \\t, \\\\ and \\\"", *p);
                return false;
            }
        }
        if (n + 1 >= sizeof out) {
            (void)snprintf(
                why, sizeof why, "the format is longer than %zu characters", sizeof out - 1);
            return false;
        }
        out[n++] = c;
    }
    out[n] = '\0';
    return true;
}

// Moves *P past the width or precision there, refused if it is too large.
bool field_number(const char** p, const char* what, Why why)
{
    long n = 0;
    while (**p >= '0' && **p <= '9') {
        n = n * 10 + (**p - '0');
        if (n > largest_field) {
            (void)snprintf(why, sizeof why, "the %s is more than %ld: give at most %ld", what,
                largest_field, largest_field);
            return false;
        }
        (*p)++;
    }
    return true;
}

// Moves *P past the flags, width and precision of the conversion there,
// just after its %; ALTERNATE says whether the # flag is among them.
bool fields(const char** p, bool* alternate, Why why)
{
    const char* digits = *p;
    while (*digits >= '0' && *digits <= '9') {
        digits++;
    }
    if (*digits == '$' && digits != *p) {
        (void)snprintf(why, sizeof why,
            "a numbered argument, as %%1$d, is not in C's printf: give the conversion alone");
        return false;
    }
    while (**p != '\0' && strchr("-+ #0", **p) != nullptr) {
        *alternate = *alternate || **p == '#';
        (*p)++;
    }
    if (**p == '\'' || **p == 'I') {
        (void)snprintf(why, sizeof why,
            "%c is not a flag of C's printf: its flags are -, +, space, # and 0", **p);
        return false;
    }
    if (**p == '*') {
        (void)snprintf(
            why, sizeof why, "* takes the width from another argument: give the width as a number");
        return false;
    }
    if (!field_number(p, "width", why)) {
        return false;
    }
    if (**p == '.') {
        (*p)++;
        if (**p == '*') {
            (void)snprintf(why, sizeof why,
                "* takes the precision from another argument: give the precision as a number");
            return false;
        }
        if (!field_number(p, "precision", why)) {
            return false;
        }
    }
    return true;
}

// Refuses the conversion letter C, after its flags and fields, unless it
// takes a number as it is and C defines it with those flags.
bool letter(char c, bool alternate, Why why)
{
    if (c != '\0' && strchr("hlLqjzt", c) != nullptr) {
        (void)snprintf(why, sizeof why,
            "%c is a length modifier, for a value of another type: this gives the value as an int, "
            "an unsigned "
            "int or a double",
            c);
        return false;
    }
    if (c == '\0') {
        (void)snprintf(
            why, sizeof why, "the format ends in a conversion with no letter: %s", conversions);
        return false;
    }
    if (c == 'n' || c == 's' || c == 'p' || c == 'c') {
        const char* takes = c == 'n' ? "a pointer to write a count to"
            : c == 's'               ? "a string"
            : c == 'p'               ? "a pointer"
                                     : "a character";
        (void)snprintf(why, sizeof why, "%%%c takes %s, not a number: %s", c, takes, conversions);
        return false;
    }
    if (c == 'a' || c == 'A') {
        (void)snprintf(why, sizeof why, "%%%c, a real in hexadecimal, is not one this answers: %s",
            c, conversions);
        return false;
    }
    if (strchr("diuxXofFeEgG", c) == nullptr) {
        (void)snprintf(
            why, sizeof why, "%%%c is not a conversion of C's printf: %s", c, conversions);
        return false;
    }
    if (alternate && (c == 'd' || c == 'i' || c == 'u')) {
        (void)snprintf(why, sizeof why,
            "the # flag with %%%c is undefined in C: it is for o, x, X and the reals", c);
        return false;
    }
    return true;
}

// The letter of the one conversion of FORMAT, into *FOUND.
bool the_conversion(const char* format, char* found, Why why)
{
    *found = 0;
    for (const char* p = strchr(format, '%'); p != nullptr; p = strchr(p, '%')) {
        if (p[1] == '%') {
            p += 2;
            continue;
        }
        if (*found != 0) {
            (void)snprintf(why, sizeof why,
                "the format has a second conversion: it takes one value, so give it one "
                "conversion");
            return false;
        }
        p++;
        bool alternate = false;
        if (!fields(&p, &alternate, why) || !letter(*p, alternate, why)) {
            return false;
        }
        *found = *p;
        p++;
    }
    if (*found == 0) {
        (void)snprintf(why, sizeof why,
            "the format has no conversion: give it one, as %%d or %%f, for the value");
        return false;
    }
    return true;
}

// Refuses an empty TEXT, or one that begins with a space.
bool written(const char* what, const char* text, Why why)
{
    if (*text == '\0') {
        (void)snprintf(why, sizeof why, "%s is empty: give a number", what);
        return false;
    }
    if (strchr(" \t\n\v\f\r", *text) != nullptr) {
        (void)snprintf(why, sizeof why, "%s: \"%.60s\" begins with a space: give the number alone",
            what, text);
        return false;
    }
    return true;
}

// The values of an integer type.
struct Range {
    const char* type;
    long long least;
    long long most;
};
constexpr Range int_range { "int", INT_MIN, INT_MAX };
constexpr Range unsigned_range { "unsigned int", 0, UINT_MAX };

// TEXT, a whole number in decimal in RANGE, into *N; WHAT names it in a
// refusal.
bool whole(const char* what, const char* text, const Range& range, long long* n, Why why)
{
    const char* type = range.type;
    const long long least = range.least;
    const long long most = range.most;
    if (!written(what, text, why)) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    *n = strtoll(text, &end, 10);
    if (end == text || *end != '\0') {
        char* real_end = nullptr;
        (void)strtod(text, &real_end);
        if (real_end != text && *real_end == '\0') {
            (void)snprintf(why, sizeof why,
                "%s: %.60s is not a whole number in decimal digits, and this conversion takes an "
                "%s",
                what, text, type);
        } else {
            (void)snprintf(why, sizeof why, "%s: \"%.60s\" is not a number in decimal", what, text);
        }
        return false;
    }
    if ((errno == ERANGE && *n > 0) || *n > most) {
        (void)snprintf(why, sizeof why, "%s: %.60s is larger than the largest %s, %lld", what, text,
            type, most);
        return false;
    }
    if (errno == ERANGE || *n < least) {
        if (least == 0) {
            (void)snprintf(why, sizeof why, "%s: %.60s is negative, and an %s is 0 to %lld", what,
                text, type, most);
        } else {
            (void)snprintf(why, sizeof why, "%s: %.60s is smaller than the smallest %s, %lld", what,
                text, type, least);
        }
        return false;
    }
    return true;
}

bool an_int(const char* what, const char* text, int* n, Why why)
{
    long long read = 0;
    if (!whole(what, text, int_range, &read, why)) {
        return false;
    }
    *n = static_cast<int>(read);
    return true;
}

// TEXT as strtod reads it, whole, into *X; WHAT names it in a refusal.
bool a_double(const char* what, const char* text, double* x, Why why)
{
    if (!written(what, text, why)) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    *x = strtod(text, &end);
    if (end == text || *end != '\0') {
        (void)snprintf(why, sizeof why, "%s: \"%.60s\" is not a number", what, text);
        return false;
    }
    if (errno == ERANGE && isinf(*x)) {
        (void)snprintf(why, sizeof why,
            "%s: %.60s is out of a double's range: its largest is about 1.8e308", what, text);
        return false;
    }
    return true;
}

// Refuses converting the real X to an int in the row OPERATION, which C
// leaves undefined where no int holds X's whole part.
bool fits(const char* operation, double x, Why why)
{
    // INT_MIN - 1 and INT_MAX + 1 are exact in a double.
    if (x > static_cast<double>(INT_MIN) - 1.0 && x < static_cast<double>(INT_MAX) + 1.0) {
        return true;
    }
    (void)snprintf(why, sizeof why,
        "%s: %g does not fit in an int, and C leaves converting it to one undefined", operation, x);
    return false;
}

// Refuses the integer division (SIGN /) or remainder (SIGN %) of X by Y in
// the row OPERATION where C leaves it undefined.
bool defined(const char* operation, char sign, int x, int y, Why why)
{
    if (y == 0) {
        (void)snprintf(why, sizeof why,
            "%s: %d %c 0 divides an int by zero, which C leaves undefined", operation, x, sign);
        return false;
    }
    if (x == INT_MIN && y == -1) {
        (void)snprintf(why, sizeof why,
            "%s: %d %c -1 is undefined in C: the quotient, 2147483648, is larger than the largest "
            "int, %d",
            operation, x, sign, INT_MAX);
        return false;
    }
    return true;
}

// The operands of numdemo's tables, and every row of them checked.
bool operands(const char* const* args, Question* q, Why why)
{
    if (!an_int("a", args[0], &q->a, why) || !an_int("b", args[1], &q->b, why)
        || !a_double("f", args[2], &q->f, why) || !a_double("g", args[3], &q->g, why)) {
        return false;
    }
    return defined("a / b", '/', q->a, q->b, why)
        && fits("static_cast<int>(f / b)", q->f / q->b, why)
        && fits("static_cast<int>(a / g)", q->a / q->g, why)
        && fits("static_cast<int>(f / g)", q->f / q->g, why)
        && defined("a % b", '%', q->a, q->b, why) && defined("b % a", '%', q->b, q->a, why);
}

// A format and the value for it, as its conversion takes it.
bool format(const char* const* args, Question* q, Why why)
{
    if (!unescape(args[0], q->format, why) || !the_conversion(q->format, &q->conversion, why)) {
        return false;
    }
    if (q->conversion == 'd' || q->conversion == 'i') {
        return an_int("the value", args[1], &q->int_value, why);
    }
    if (strchr("uxXo", q->conversion) != nullptr) {
        long long n = 0;
        if (!whole("the value", args[1], unsigned_range, &n, why)) {
            return false;
        }
        q->unsigned_value = static_cast<unsigned>(n);
        return true;
    }
    return a_double("the value", args[1], &q->double_value, why);
}

} // namespace

bool ask(int count, const char* const* args, Question* question, char (&why)[question_why_size])
{
    if (count > 0 && strcmp(args[0], "--divide") == 0) {
        question->divide = true;
        if (count != 5) {
            (void)snprintf(why, sizeof why, "too %s operands: --divide takes four, A B F G",
                count < 5 ? "few" : "many");
            return false;
        }
        return operands(args + 1, question, why);
    }
    if (count != 2) {
        (void)snprintf(why, sizeof why,
            "too %s arguments: give a format and a value, or --divide A B F G",
            count < 2 ? "few" : "many");
        return false;
    }
    return format(args, question, why);
}

void answer(const Question& question, FILE* out)
{
    if (question.divide) {
        const int a = question.a;
        const int b = question.b;
        const double f = question.f;
        const double g = question.g;
        // As numdemo writes them.
        // NOLINTBEGIN(cert-err33-c): a write error is told by the stream's error state.
        fputs("\n Delenec Delitel Cele Realne\n", out);
        // The integer division is the lesson.
        // NOLINTNEXTLINE(bugprone-integer-division)
        fprintf(out, "%5d / %5d = %5d %5.2f\n", a, b, a / b, static_cast<double>(a / b));
        fprintf(out, "%5.2f / %5d = %5d %5.2f\n", f, b, static_cast<int>(f / b), f / b);
        fprintf(out, "%5d / %5.2f = %5d %5.2f\n", a, g, static_cast<int>(a / g), a / g);
        fprintf(out, "%5.2f / %5.2f = %5d %5.2f\n", f, g, static_cast<int>(f / g), f / g);

        fputs("\n Delenec Delitel Zbytek po deleni\n", out);
        fprintf(out, "%5d %% %5d = %5d\n", a, b, a % b);
        fprintf(out, "%5d %% %5d = %5d\n", b, a, b % a);
        // NOLINTEND(cert-err33-c)
        return;
    }
    // The format was checked: one conversion, of the value's type, and
    // nothing that C leaves undefined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // NOLINTBEGIN(cert-err33-c): as above.
    if (question.conversion == 'd' || question.conversion == 'i') {
        fprintf(out, question.format, question.int_value);
    } else if (strchr("uxXo", question.conversion) != nullptr) {
        fprintf(out, question.format, question.unsigned_value);
    } else {
        fprintf(out, question.format, question.double_value);
    }
    // NOLINTEND(cert-err33-c)
#pragma GCC diagnostic pop
}
