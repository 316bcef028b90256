// locale-probe: writes one half the way a program that takes its locale from
// the environment writes it, 0.5 or 0,5, so that a test can see whether the
// locale it names really has a decimal comma.

// The C headers, as numdemo has them, so that on Windows it is msvcrt.dll's
// printf that shows what the locale does.
#include <locale.h>
#include <stdio.h>

int main()
{
    if (setlocale(LC_ALL, "") == nullptr) {
        return 1;
    }
    printf("%.1f\n", 0.5);
    return 0;
}
