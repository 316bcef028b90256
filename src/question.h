// The questions numdemo-try answers, read from its arguments and checked
// so that whatever C leaves undefined is refused before anything is done.
#ifndef NUMDEMO_QUESTION_H
#define NUMDEMO_QUESTION_H

#include "expression.h"
#include "refusal.h"

#include <stddef.h>
#include <stdio.h>

constexpr size_t question_format_size = 1024;

// A value that printf is given, in the member of its type: i for an int,
// u for an unsigned int, d for a double; and what the question calls it
// ("a / b"), or "" for the value the learner gave.
struct Value {
    char type = 'i';
    int i = 0;
    unsigned u = 0;
    double d = 0;
    const char* name = "";
};

// One call of those that write the answer: puts(format), or printf(format,
// the values).
constexpr int call_values = 4;
struct Call {
    bool puts = false;
    const char* format = "";
    Value values[call_values];
    int count = 0;
};

constexpr int question_calls = 8;
struct Question {
    // The format as C reads it, for printf(format, the value).
    char format[question_format_size] = {};
    Call calls[question_calls];
    int count = 0;
    // For printf(format, an expression): the expression, worked out.
    bool has_expression = false;
    Expression expression;
};

// Reads the question of ARGS, the COUNT arguments after the program's
// name and its options, into QUESTION: true; or false, with REFUSAL
// saying why it is refused.
bool ask(int count, const char* const* args, Question* question, Refusal* refusal);

// The answer to QUESTION, which ask has checked, into OUT, of SIZE bytes:
// the bytes that its calls write, one after the other. Its length.
size_t answer(const Question& question, char* out, size_t size);

// Writes to OUT, a line each, what each part of ANSWER, QUESTION's, is,
// as the C library shows it when asked again.
void explain(const Question& question, const char* answer, size_t length, FILE* out);

// Writes REFUSAL to OUT as a line of the same kind: its name, the arguments
// it is about and its values.
void explain_refusal(const Refusal& refusal, FILE* out);

#endif
