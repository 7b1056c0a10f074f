#pragma once

// The main of a test program that holds several test classes (tests/CMakeLists.txt):
// it runs the one named by its first argument, as CTest calls it, or by the
// name it is called by (the link named after each test in the test's folder),
// and gives it the other arguments.
// "--part k/n" among them runs the k-th of n shares of the test: every n-th of
// its functions and data rows (as Qt Test lists them with -datatags), so
// that a long test runs as n CTest entries, all of it between them.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace VelbraTestBatch {

struct Entry
{
    const char *name;
    int (*main)(int, char **);
};

namespace detail {

inline int runWith(const Entry &test, const std::string &path, const std::vector<std::string> &given)
{
    std::vector<std::string> strings{path};
    strings.insert(strings.end(), given.begin(), given.end());
    std::vector<char *> arguments;
    for (std::string &s : strings)
        arguments.push_back(s.data());
    arguments.push_back(nullptr);
    return test.main(int(arguments.size()) - 1, arguments.data());
}

// Latin-1, as Qt Test prints the data tags, to UTF-8, as it reads its arguments.
inline std::string utf8(const std::string &latin1)
{
    std::string out;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The test's functions and data rows, "function" or "function:tag", from this
// very program run with -datatags; false when it could not list them.
// Qt Test ends a -datatags run with exit(), so the test object's temporary
// folders are never removed: the listing makes them in a folder of its own,
// removed once it is done.
inline std::string listingFolder()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velbra-datatags-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

inline void removeFolder(const std::string &folder)
{
    if (folder.empty())
        return;
    nftw(folder.c_str(), [](const char *path, const struct stat *, int, struct FTW *) { return remove(path); }, 16,
         FTW_DEPTH | FTW_PHYS);
}

inline bool listRows(const char *name, std::vector<std::string> &rows)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const std::string folder = listingFolder();
    const pid_t child = fork();
    if (child < 0) {
        removeFolder(folder);
        return false;
    }
    if (child == 0) {
        if (!folder.empty())
            setenv("TMPDIR", folder.c_str(), 1);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        char self[] = "/proc/self/exe";
        std::string test(name);
        char option[] = "-datatags";
        char *arguments[] = {self, test.data(), option, nullptr};
        execv(self, arguments);
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    removeFolder(folder);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    // Each line: "<class> <function>" or "<class> <function> <tag>".
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        const size_t first = line.find(' ');
        if (first == std::string::npos)
            continue;
        const size_t second = line.find(' ', first + 1);
        if (line.find(" __global__ ") != std::string::npos)
            return false;
        if (second == std::string::npos)
            rows.push_back(line.substr(first + 1));
        else
            rows.push_back(line.substr(first + 1, second - first - 1) + ':' + utf8(line.substr(second + 1)));
    }
    return !rows.empty();
}

} // namespace detail

template<std::size_t N>
int run(int argc, char **argv, const Entry (&tests)[N])
{
    const auto find = [&](const char *name) -> const Entry * {
        for (const Entry &test : tests) {
            if (std::strcmp(test.name, name) == 0)
                return &test;
        }
        return nullptr;
    };
    const char *self = argc > 0 ? argv[0] : "";
    const char *slash = std::strrchr(self, '/');
    const std::string folder(self, slash ? slash + 1 - self : 0);
    const Entry *test = find(self + folder.size());
    int first = 1;
    if (!test && argc >= 2 && (test = find(argv[1])))
        first = 2;
    if (!test) {
        std::fprintf(stderr, "Usage: %s TEST [--part K/N] [Qt Test options]\nTests of this program:\n", self);
        for (const Entry &entry : tests)
            std::fprintf(stderr, "  %s\n", entry.name);
        return 2;
    }
    // The test sees itself called by its own name: its application name, and
    // so its settings and data folders, stay its own.
    const std::string path = folder + test->name;
    std::vector<std::string> given;
    int part = 0;
    int parts = 0;
    for (int i = first; i < argc; ++i) {
        if (std::strcmp(argv[i], "--part") == 0 && i + 1 < argc
            && std::sscanf(argv[i + 1], "%d/%d", &part, &parts) == 2 && part >= 1 && part <= parts) {
            ++i;
            continue;
        }
        given.push_back(argv[i]);
    }
    if (parts == 0)
        return detail::runWith(*test, path, given);
    std::vector<std::string> rows;
    if (!detail::listRows(test->name, rows)) {
        std::fprintf(stderr, "%s: the functions of the test could not be listed for --part\n", test->name);
        return 1;
    }
    std::vector<std::string> share;
    for (size_t i = size_t(part - 1); i < rows.size(); i += size_t(parts))
        share.push_back(rows[i]);
    if (share.empty()) {
        std::printf("%s: part %d of %d holds none of its %zu functions and rows\n", test->name, part, parts, rows.size());
        return 0;
    }
    given.insert(given.end(), share.begin(), share.end());
    return detail::runWith(*test, path, given);
}

} // namespace VelbraTestBatch
