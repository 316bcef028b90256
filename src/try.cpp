// numdemo-try: what printf writes for a format and a value of one's own,
// or numdemo's division and remainder tables for operands of one's own.
// Its questions come from a web page, typed or from a link: whatever C
// leaves undefined is refused, in words, before anything is written.
//
//   numdemo-try FORMAT VALUE      printf(FORMAT, VALUE)
//   numdemo-try --divide A B F G  the tables, for a = A, b = B, f = F, g = G
//   numdemo-try --expression FORMAT EXPRESSION [A B F G]
//                                 printf(FORMAT, EXPRESSION) in C++, for the
//                                 ints a and b and the doubles f and g: A,
//                                 B, F and G, or numdemo's 8, 3, 8.0 and 3.0
//   numdemo-try --explain ...     the answer to either, and what each of
//                                 its characters is, as the C library
//                                 shows when asked again (src/explain.cpp)
//
// Exits 0; 2, saying why, for a question it refuses; 1 if standard output
// cannot be written.

#include "question.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    const bool explaining = argc > 1 && strcmp(argv[1], "--explain") == 0;
    const int first = explaining ? 2 : 1;
    // Large for the stack of a WebAssembly module: the steps of an expression.
    static Question q;
    Refusal refusal;
    if (!ask(argc - first, argv + first, &q, &refusal)) {
        char message[1024];
        refusal_message(refusal, message, sizeof message);
        // NOLINTNEXTLINE(cert-err33-c): if standard error fails, nothing is left to tell.
        fprintf(stderr, "numdemo-try: %s\n", message);
        if (explaining) {
            explain_refusal(refusal, stderr);
        }
        return 2;
    }

    static char text[4096];
    const size_t length = answer(q, text, sizeof text);
    // The answer in one write, as numdemo's report, its explanation too.
    static char buffer[65536];
    (void)setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    if (explaining) {
        explain(q, text, length, stdout);
    } else {
        (void)fwrite(text, 1, length, stdout);
    }

    if (fflush(stdout) != 0 || ferror(stdout) != 0) {
        // NOLINTNEXTLINE(cert-err33-c): as above.
        fprintf(stderr, "numdemo-try: write error: %s\n", strerror(errno));
        return 1;
    }
    return 0;
}
