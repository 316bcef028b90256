// Why numdemo-try refuses a question, by name, and what its message puts
// in; the messages themselves are in refusal.cpp.
#ifndef NUMDEMO_REFUSAL_H
#define NUMDEMO_REFUSAL_H

#include <stddef.h>

// Why a question is refused: the refusal's name, the arguments it is
// about ("format", "value", "a", "b"... apart by commas), and the values
// its message puts in, {1} to {4}.
constexpr size_t refusal_value_size = 256;
constexpr int refusal_values = 4;
struct Refusal {
    const char* name = "";
    const char* arguments = "";
    char values[refusal_values][refusal_value_size] = {};
    int count = 0;
};

// Sets REFUSAL to NAME, about the arguments ARGUMENTS, with up to four
// values for its message. False, for a check to return.
bool refuse(Refusal* refusal, const char* name, const char* arguments, const char* v1 = nullptr,
    const char* v2 = nullptr, const char* v3 = nullptr, const char* v4 = nullptr);

// Whether byte C begins a character, in UTF-8: it is no 10xxxxxx.
constexpr bool begins_character(char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }

// The character of LENGTH bytes at P, by its code (U+00A0), into OUT,
// where it would not be seen as itself: a space other than ASCII's, a
// combining mark of the blocks of their own, a variation selector, or a
// mark that only says how text runs; false for any other, and for more
// than one character.
bool named_by_code(const char* p, size_t length, char (&out)[refusal_value_size]);

// TEXT as a refusal quotes it: at most 60 characters, then "…".
void quote(const char* text, char (&out)[refusal_value_size]);

// Where byte AT of TEXT is, in characters from 1, as a refusal says it.
void place(const char* text, size_t at, char (&out)[refusal_value_size]);

// The refusal in English, into OUT, of SIZE bytes.
void refusal_message(const Refusal& refusal, char* out, size_t size);

#endif
