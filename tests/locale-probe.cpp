// locale-probe: writes one half the way a program that takes its locale from
// the environment writes it, 0.5 or 0,5, so that a test can see whether the
// locale it names really has a decimal comma.

#include <clocale>
#include <cstdio>

int main()
{
    if (std::setlocale(LC_ALL, "") == nullptr) {
        return 1;
    }
    std::printf("%.1f\n", 0.5);
    return 0;
}
