// libFuzzer's way into numdemo-try's checks: an input is its arguments,
// apart by NUL bytes. Whatever the checks let through is answered, into
// /dev/null, so that the sanitizers see printf take every format they
// accept and the tables' arithmetic run on every operand they accept.

#include "question.h"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FILE* const sink = fopen("/dev/null", "w");
    constexpr size_t most_args = 8;
    static char text[4096];
    if (sink == nullptr || size >= sizeof text) {
        return 0;
    }
    memcpy(text, data, size);
    text[size] = '\0';
    const char* args[most_args];
    int count = 0;
    for (size_t at = 0; at <= size && count < static_cast<int>(most_args);
         at += strlen(text + at) + 1) {
        args[count++] = text + at;
    }
    Question question;
    char why[question_why_size];
    if (ask(count, args, &question, why)) {
        answer(question, sink);
    }
    return 0;
}
