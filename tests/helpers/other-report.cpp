// A program that writes another text than numdemo's report, for a page
// built with it in place of numdemo: that page must show this text.
#include <stdio.h>

int main()
{
    (void)fputs("Not the report, but what this module wrote:\n  %5d\n\n", stdout);
    return 0;
}
