// libFuzzer's way into numdemo-try's checks: an input is its arguments,
// apart by NUL bytes. Whatever the checks let through is answered and
// explained, into /dev/null, so that the sanitizers see printf take every
// format they accept, the tables' arithmetic and every expression's run on
// every operand they accept, and the explanation ask printf again.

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
    const int most = static_cast<int>(most_args);
    for (size_t at = 0; at <= size && count < most; at += strlen(text + at) + 1) {
        args[count++] = text + at;
    }
    // As numdemo-try's: an expression's steps are large for a stack.
    static Question question;
    question = Question();
    Refusal refusal;
    if (ask(count, args, &question, &refusal)) {
        static char answered[4096];
        const size_t length = answer(question, answered, sizeof answered);
        explain(question, answered, length, sink);
    } else {
        char message[1024];
        refusal_message(refusal, message, sizeof message);
        explain_refusal(refusal, sink);
    }
    return 0;
}
