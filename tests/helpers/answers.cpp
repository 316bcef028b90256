// Runs a program once for each question on standard input and writes what
// it answered, so that tens of thousands of questions cost no more than
// the program's own runs. A question is a line with the number of its
// arguments, then for each a line with its length in bytes and the bytes
// and a line feed; each answer is a line "STATUS OUT ERR", the exit status
// and the lengths of what the program wrote to standard output and error,
// then those bytes.
//
// usage: answers PROGRAM <questions >answers

#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// All that can be read from FD.
std::string drain(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// The number on the next line of standard input into *N: false at its end
// or where the line holds no number.
bool number(unsigned long* n)
{
    char line[32];
    if (fgets(line, sizeof line, stdin) == nullptr) {
        return false;
    }
    char* end = nullptr;
    *n = strtoul(line, &end, 10);
    return end != line && *end == '\n';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        (void)fputs("usage: answers PROGRAM <questions >answers\n", stderr);
        return 2;
    }
    char* empty[] = { nullptr };
    for (unsigned long count = 0; number(&count);) {
        std::vector<std::string> args(count);
        for (auto& arg : args) {
            unsigned long length = 0;
            if (!number(&length)) {
                return 2;
            }
            arg.resize(length);
            if (fread(arg.data(), 1, length, stdin) != length || getchar() != '\n') {
                return 2;
            }
        }
        std::vector<char*> line(args.size() + 2, nullptr);
        line[0] = argv[1];
        // Its data, not a const one: execv takes char *.
        // cppcheck-suppress constParameterReference
        const auto data = [](std::string& arg) { return arg.data(); };
        std::transform(args.begin(), args.end(), line.begin() + 1, data);

        int out[2];
        int err[2];
        if (pipe(out) != 0 || pipe(err) != 0) {
            perror("answers: pipe");
            return 1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        pid_t child = 0;
        // With no environment, as the page runs the module.
        const int failed = posix_spawn(&child, argv[1], &actions, nullptr, line.data(), empty);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        if (failed != 0) {
            (void)fprintf(stderr, "answers: %s: %s\n", argv[1], strerror(failed));
            return 1;
        }
        // An answer is far smaller than a pipe holds.
        int status = 0;
        (void)waitpid(child, &status, 0);
        const std::string written = drain(out[0]);
        const std::string said = drain(err[0]);
        close(out[0]);
        close(err[0]);
        (void)printf("%d %zu %zu\n",
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), written.size(),
            said.size());
        (void)fwrite(written.data(), 1, written.size(), stdout);
        (void)fwrite(said.data(), 1, said.size(), stdout);
    }
    return fflush(stdout) == 0 ? 0 : 1;
}
