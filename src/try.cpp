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

    if (q.divide) {
        const int a = q.a;
        const int b = q.b;
        const double f = q.f;
        const double g = q.g;
        // As numdemo writes them.
        puts("\n Delenec Delitel Cele Realne");
        // The integer division is the lesson.
        // NOLINTNEXTLINE(bugprone-integer-division)
        printf("%5d / %5d = %5d %5.2f\n", a, b, a / b, static_cast<double>(a / b));
        printf("%5.2f / %5d = %5d %5.2f\n", f, b, static_cast<int>(f / b), f / b);
        printf("%5d / %5.2f = %5d %5.2f\n", a, g, static_cast<int>(a / g), a / g);
        printf("%5.2f / %5.2f = %5d %5.2f\n", f, g, static_cast<int>(f / g), f / g);

        puts("\n Delenec Delitel Zbytek po deleni");
        printf("%5d %% %5d = %5d\n", a, b, a % b);
        printf("%5d %% %5d = %5d\n", b, a, b % a);
    } else {
        // The format was checked: one conversion, of the value's type, and
        // nothing that C leaves undefined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        if (q.conversion == 'd' || q.conversion == 'i') {
            printf(q.format, q.int_value);
        } else if (strchr("uxXo", q.conversion) != nullptr) {
            printf(q.format, q.unsigned_value);
        } else {
            printf(q.format, q.double_value);
        }
#pragma GCC diagnostic pop
    }

    if (fflush(stdout) != 0 || ferror(stdout) != 0) {
        // NOLINTNEXTLINE(cert-err33-c): as above.
        fprintf(stderr, "numdemo-try: write error: %s\n", strerror(errno));
        return 1;
    }
    return 0;
}
