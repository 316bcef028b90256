// printf's format, read a piece at a time: as C defines it, less what
// numdemo-try refuses (what takes another argument or a value of another
// type, and the extensions that C's printf does not have).

#include "format.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// A width or a precision of more is refused: no lesson needs it, and the
// answer stays short.
constexpr int largest_field = 99;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The whole character that begins at P, as UTF-8 has it, into OUT.
void character(const char* p, char (&out)[refusal_value_size])
{
    const auto lead = static_cast<unsigned char>(*p);
    size_t n = 1;
    if (lead >= 0xf0) {
        n = 4;
    } else if (lead >= 0xe0) {
        n = 3;
    } else if (lead >= 0xc0) {
        n = 2;
    }
    size_t i = 0;
    while (i < n && p[i] != '\0') {
        out[i] = p[i];
        i++;
    }
    out[i] = '\0';
}

// Moves *P past the width or precision there, WHAT, into *N; refused if it
// is too large.
bool field_number(const char** p, const char* what, int* n, Refusal* refusal)
{
    *n = 0;
    while (is_digit(**p)) {
        *n = *n * 10 + (**p - '0');
        if (*n > largest_field) {
            char most[8];
            (void)snprintf(most, sizeof most, "%d", largest_field);
            return refuse(refusal, what, "format", most);
        }
        (*p)++;
    }
    return true;
}

// Refuses a flag that C's printf does not have, or one of its own that
// stands after the width or the precision, at P.
bool no_flag_at(const char* p, Refusal* refusal)
{
    char flag[refusal_value_size];
    character(p, flag);
    if (*p == '\'' || *p == 'I') {
        return refuse(refusal, "not-a-flag", "format", flag);
    }
    if (*p != '\0' && strchr("-+ #", *p) != nullptr) {
        return refuse(refusal, "misplaced-flag", "format", flag);
    }
    return true;
}

// The flags, width and precision of the conversion after the % at P,
// into C; *P is moved past them.
bool fields(const char** p, Conversion* c, Refusal* refusal)
{
    // %1$d, and %-1$d, which is no more C's.
    const char* q = *p;
    while (*q != '\0' && strchr("-+ #0'I", *q) != nullptr) {
        q++;
    }
    while (is_digit(*q)) {
        q++;
    }
    if (*q == '$') {
        return refuse(refusal, "numbered-argument", "format");
    }
    for (;; (*p)++) {
        if (**p == '-') {
            c->minus = true;
        } else if (**p == '+') {
            c->plus = true;
        } else if (**p == ' ') {
            c->space = true;
        } else if (**p == '#') {
            c->alternate = true;
        } else if (**p == '0') {
            c->zero = true;
        } else {
            break;
        }
    }
    if (**p == '\'' || **p == 'I') {
        return no_flag_at(*p, refusal);
    }
    if (**p == '*') {
        return refuse(refusal, "star-width", "format");
    }
    if (is_digit(**p)) {
        if (!field_number(p, "width-too-large", &c->width, refusal)) {
            return false;
        }
    }
    if (**p == '.') {
        (*p)++;
        if (**p == '*') {
            return refuse(refusal, "star-precision", "format");
        }
        if (!field_number(p, "precision-too-large", &c->precision, refusal)) {
            return false;
        }
    }
    return no_flag_at(*p, refusal);
}

// Moves *P past a length modifier, refused unless it is an l that C
// defines as doing nothing, before a real's conversion. One before no
// conversion of C's is left to the letter's refusal.
bool length_modifier(const char** p, Conversion* c, Refusal* refusal)
{
    const char* start = *p;
    if (**p == '\0' || strchr("hlLjzt", **p) == nullptr) {
        return true;
    }
    // hh and ll are C's two of two letters.
    *p += ((**p == 'h' || **p == 'l') && (*p)[1] == **p) ? 2 : 1;
    if (**p == '\0' || strchr("diouxXfFeEgGaAcspn", **p) == nullptr) {
        return true;
    }
    if (*p - start == 1 && *start == 'l' && strchr("fFeEgG", **p) != nullptr) {
        c->long_real = true;
        return true;
    }
    char modifier[refusal_value_size] = {};
    memcpy(modifier, start, static_cast<size_t>(*p - start));
    return refuse(refusal, "length-modifier", "format", modifier);
}

// Refuses the conversion letter at P, after its fields, unless it takes a
// number as it is and C defines it with the flags of C.
bool letter(const char* p, const char* format, const Conversion& c, Refusal* refusal)
{
    char l[refusal_value_size];
    character(p, l);
    switch (*p) {
    case '\0':
        return refuse(refusal, "no-letter", "format");
    case '%': {
        // %5% is not %%: C writes a % for %% alone.
        char written[refusal_value_size] = {};
        const auto n = static_cast<size_t>(p + 1 - (format + c.start));
        memcpy(written, format + c.start, n < sizeof written ? n : sizeof written - 1);
        return refuse(refusal, "percent-with-fields", "format", written);
    }
    case 'n':
        return refuse(refusal, "conversion-n", "format");
    case 's':
        return refuse(refusal, "conversion-s", "format");
    case 'p':
        return refuse(refusal, "conversion-p", "format");
    case 'c':
        return refuse(refusal, "conversion-c", "format");
    case 'a':
    case 'A':
        return refuse(refusal, "conversion-a", "format", l);
    case 'b':
    case 'B':
        return refuse(refusal, "conversion-b", "format", l);
    default:
        break;
    }
    if (strchr("diuxXofFeEgG", *p) == nullptr) {
        // As written after the %, so that %5.3.2d names %5.3. and not %.
        char written[refusal_value_size];
        const auto n = static_cast<int>(p - (format + c.start + 1));
        (void)snprintf(written, sizeof written, "%.*s%s", n, format + c.start + 1, l);
        char quoted[refusal_value_size];
        quote(written, quoted);
        return refuse(refusal, "unknown-conversion", "format", quoted);
    }
    if (c.alternate && (*p == 'd' || *p == 'i' || *p == 'u')) {
        return refuse(refusal, "alternate-integer", "format", l);
    }
    return true;
}

} // namespace

char type_of(char letter)
{
    if (letter == 'd' || letter == 'i') {
        return 'i';
    }
    if (letter == 'u' || letter == 'x' || letter == 'X' || letter == 'o') {
        return 'u';
    }
    return 'd';
}

bool next_piece(
    const char* format, size_t* at, Piece* piece, Conversion* conversion, Refusal* refusal)
{
    const char* p = format + *at;
    if (*p == '\0') {
        *piece = Piece::end;
        return true;
    }
    if (*p != '%') {
        const char* next = strchr(p, '%');
        *at = next == nullptr ? *at + strlen(p) : static_cast<size_t>(next - format);
        *piece = Piece::text;
        return true;
    }
    if (p[1] == '%') {
        *at += 2;
        *piece = Piece::percent;
        return true;
    }
    if (p[1] == '\0') {
        return refuse(refusal, "lone-percent", "format");
    }
    Conversion c;
    c.start = *at;
    p++;
    if (!fields(&p, &c, refusal) || !length_modifier(&p, &c, refusal)
        || !letter(p, format, c, refusal)) {
        return false;
    }
    c.letter = *p;
    c.end = static_cast<size_t>(p + 1 - format);
    *conversion = c;
    *at = c.end;
    *piece = Piece::conversion;
    return true;
}

bool is_negative(double x) { return signbit(x); }

bool is_finite(double x) { return isfinite(x); }

const char* divided_by_zero(double x, double zero)
{
    if (x == 0 || isnan(x)) {
        return "NaN";
    }
    return is_negative(x) != is_negative(zero) ? "-inf" : "inf";
}

void exact_decimal(double x, char* out, size_t size)
{
    // X is a whole number of 2 to the (its exponent - 53)s, and so has no
    // more digits after the point than that power's; the smallest double,
    // 2 to the -1074, has 1074.
    int exponent = 0;
    (void)frexp(x, &exponent);
    int digits = isfinite(x) && exponent < 53 ? 53 - exponent : 0;
    digits = digits > 1074 ? 1074 : digits;
    (void)snprintf(out, size, "%.*f", digits, x);
    if (strchr(out, '.') == nullptr) {
        return;
    }
    size_t n = strlen(out);
    while (out[n - 1] == '0') {
        n--;
    }
    if (out[n - 1] == '.') {
        n--;
    }
    out[n] = '\0';
}

void shortest_decimal(double x, char* out, size_t size)
{
    int digits = 1;
    for (; digits < 17; digits++) {
        (void)snprintf(out, size, "%.*g", digits, x);
        if (!isfinite(x) || strtod(out, nullptr) == x) {
            break;
        }
    }
    if (isfinite(x) && fabs(x) < 1e17) {
        char whole[32];
        const int length = snprintf(whole, sizeof whole, "%.0f", fabs(x));
        digits = length > digits ? length : digits;
    }
    (void)snprintf(out, size, "%.*g", digits, x);
}
