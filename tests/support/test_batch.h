#pragma once

// The main of a test program that holds several test classes (one per test of
// its folder, tests/CMakeLists.txt): it runs the one named by its first
// argument, as CTest calls it, or by the name it is called by (the link named
// after each test beside the program), and gives it the other arguments.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace VelbraTestBatch {

struct Entry
{
    const char *name;
    int (*main)(int, char **);
};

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
    const std::string folder(self, slash ? slash + 1 : self);
    if (const Entry *test = find(folder.size() < std::strlen(self) ? self + folder.size() : self))
        return test->main(argc, argv);
    if (argc >= 2) {
        if (const Entry *test = find(argv[1])) {
            // The test sees itself called by its own name: its application
            // name, and so its settings and data folders, stay its own.
            std::string path = folder + test->name;
            std::vector<char *> arguments{path.data()};
            for (int i = 2; i < argc; ++i)
                arguments.push_back(argv[i]);
            arguments.push_back(nullptr);
            return test->main(int(arguments.size()) - 1, arguments.data());
        }
    }
    std::fprintf(stderr, "Usage: %s TEST [Qt Test options]\nTests of this program:\n", self);
    for (const Entry &test : tests)
        std::fprintf(stderr, "  %s\n", test.name);
    return 2;
}

} // namespace VelbraTestBatch
