// numdemo: how printf lays out a real number, and how the types of the
// operands decide what 8 divided by 3 gives.

// The C headers, not <cstdio>: with MinGW-w64, <cstdio> would bring in
// libstdc++'s configuration, which swaps the printf of msvcrt.dll for a C99
// one linked into the program.
#include <errno.h>
#include <stdio.h>
#include <string.h>

int main()
{
    const int a = 8;
    const int b = 3;
    const double f = 8.0;
    const double g = 3.0;

    // The whole report in one write, wherever standard output goes: musl
    // writes the first line on its own before it has looked at what stdout
    // is. Should this fail, the report still goes out, in more writes.
    (void)setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);

    printf("%.8f\n", f);
    printf("%10.8f\n", f);
    printf("%15.8f\n", f);
    printf("%015.8f\n", f);
    printf("%1.8f\n", f);
    printf("%10.0f\n", f);
    printf("%010.0f\n", f);
    printf("%10.3f\n", 4.1559);
    printf("%10.0f\n", 4.1559);
    printf("%10.3f\n", 1.7559);
    printf("%10.0f\n", 1.7559);
    printf("%d\n", 1);
    printf("%10d\n", 1);

    puts("\n Delenec Delitel Cele Realne");
    // The integer division is the point of this row: 8 / 3 is 2, and stays
    // 2.00 once converted to a real.
    // NOLINTNEXTLINE(bugprone-integer-division)
    printf("%5d / %5d = %5d %5.2f\n", a, b, a / b, static_cast<double>(a / b));
    // A real on either side makes the division real; the cast truncates 2.67 to 2.
    printf("%5.2f / %5d = %5d %5.2f\n", f, b, static_cast<int>(f / b), f / b);
    printf("%5d / %5.2f = %5d %5.2f\n", a, g, static_cast<int>(a / g), a / g);
    printf("%5.2f / %5.2f = %5d %5.2f\n", f, g, static_cast<int>(f / g), f / g);

    puts("\n Delenec Delitel Zbytek po deleni");
    printf("%5d %% %5d = %5d\n", a, b, a % b);
    printf("%5d %% %5d = %5d\n", b, a, b % a);

    // A full disk or a closed descriptor must not pass for a whole report.
    if (fflush(stdout) != 0 || ferror(stdout) != 0) {
        // If standard error fails too, nothing is left to tell.
        // NOLINTNEXTLINE(cert-err33-c)
        fprintf(stderr, "numdemo: write error: %s\n", strerror(errno));
        return 1;
    }
    return 0;
}
