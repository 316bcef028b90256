// numdemo-try: what printf writes for a format and a value of one's own,
// or numdemo's division and remainder tables for operands of one's own.
// Its questions come from a web page, typed or from a link: whatever C
// leaves undefined is refused, in words, before anything is written.
//
//   numdemo-try FORMAT VALUE      printf(FORMAT, VALUE)
//   numdemo-try --divide A B F G  the tables, for a = A, b = B, f = F, g = G
//
// Exits 0; 2, saying why, for a question it refuses; 1 if standard output
// cannot be written.

#include "question.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    Question q;
    char why[question_why_size];
    if (!ask(argc - 1, argv + 1, &q, why)) {
        // NOLINTNEXTLINE(cert-err33-c): if standard error fails, nothing is left to tell.
        fprintf(stderr, "numdemo-try: %s\n", why);
        return 2;
    }

    // The answer in one write, as numdemo's report.
    (void)setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    answer(q, stdout);

    if (fflush(stdout) != 0 || ferror(stdout) != 0) {
        // NOLINTNEXTLINE(cert-err33-c): as above.
        fprintf(stderr, "numdemo-try: write error: %s\n", strerror(errno));
        return 1;
    }
    return 0;
}
