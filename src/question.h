// The questions numdemo-try answers, read from its arguments and checked
// so that whatever C leaves undefined is refused before anything is done.
#ifndef NUMDEMO_QUESTION_H
#define NUMDEMO_QUESTION_H

#include <stddef.h>
#include <stdio.h>

constexpr size_t question_format_size = 1024;
constexpr size_t question_why_size = 256;

struct Question {
    // The tables for a, b, f and g, or else printf(format, the value).
    bool divide = false;
    int a = 0;
    int b = 0;
    double f = 0;
    double g = 0;
    // The format as C reads it, the letter of its one conversion, and the
    // value, in the member of the type that the conversion takes.
    char format[question_format_size] = {};
    char conversion = 0;
    int int_value = 0;
    unsigned unsigned_value = 0;
    double double_value = 0;
};

// Reads the question of ARGS, the COUNT arguments after the program's
// name, into QUESTION: true; or false, with WHY saying why it is refused.
bool ask(int count, const char* const* args, Question* question, char (&why)[question_why_size]);

// Writes the answer to QUESTION, which ask has checked, to OUT.
void answer(const Question& question, FILE* out);

#endif
