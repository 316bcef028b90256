// printf's format, as numdemo-try reads it to check a question and to
// take an answer apart: a run of text, a %%, or one conversion at a time;
// and the refusals it and the checks give, by name.
#ifndef NUMDEMO_FORMAT_H
#define NUMDEMO_FORMAT_H

#include "refusal.h"

#include <stddef.h>

// A conversion, from its % to just after its letter, in the format.
struct Conversion {
    size_t start = 0;
    size_t end = 0;
    bool minus = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    // -1 where the conversion gives none.
    int width = -1;
    int precision = -1;
    // An l before f, F, e, E, g or G, which C defines as doing nothing.
    bool long_real = false;
    char letter = 0;
};

// What the next piece of a format is: text (written as it stands), %%
// (which writes one %), a conversion, or the end.
enum class Piece { text, percent, conversion, end };

// The piece of FORMAT at *AT, which it moves past: a run of text up to the
// next %, a %%, or a conversion into *CONVERSION; or false, with REFUSAL
// saying why, where a conversion is one that numdemo-try refuses.
bool next_piece(
    const char* format, size_t* at, Piece* piece, Conversion* conversion, Refusal* refusal);

// Whether the conversion LETTER takes an int, an unsigned int or a double:
// 'i', 'u' or 'd'.
char type_of(char letter);

// Whether X's sign is -, and whether X is finite: C's signbit and isfinite,
// as a bool whichever C library's they are.
bool is_negative(double x);
bool is_finite(double x);

// What IEEE 754 hardware gives for X divided by a zero, ZERO: "inf",
// "-inf", or "NaN", whose sign is the hardware's choice, not IEEE 754's.
const char* divided_by_zero(double x, double zero);

// X's value exactly, every decimal digit the double holds, as the C
// library writes it (inf, nan as it writes those), into OUT.
void exact_decimal(double x, char* out, size_t size);

// The shortest text of the C library's that reads back as X exactly, in
// whole digits where X is a whole number of 17 digits or fewer (100000,
// not 1e+05), into OUT.
void shortest_decimal(double x, char* out, size_t size);

#endif
