// strerror: writes the C library's text for the error named (EBADF, EIO,
// ENOSPC or EPIPE), so that a test can expect the message that numdemo
// gives for it with the same library, whichever that is.

// The C headers, as numdemo has them, so that on Windows it is msvcrt.dll's
// text.
#include <errno.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const char* name = argv[1];
    int error = 0;
    if (strcmp(name, "EBADF") == 0) {
        error = EBADF;
    } else if (strcmp(name, "EIO") == 0) {
        error = EIO;
    } else if (strcmp(name, "ENOSPC") == 0) {
        error = ENOSPC;
    } else if (strcmp(name, "EPIPE") == 0) {
        error = EPIPE;
    } else {
        return 2;
    }
    return puts(strerror(error)) < 0 ? 1 : 0;
}
