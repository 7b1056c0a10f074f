// Tells whether a client can open the X display given as its argument (":N"),
// the way Qt's xcb platform opens it, before a test hands its window to it: a
// test whose application cannot reach the server would abort in Qt's start-up
// with no word on why. Prints, on failure, what each socket of the display
// answered, so that a run where the server is unusable says where it failed.
// Exit 0: usable; 1: not usable. libxcb is loaded at run time so that building
// needs none of its headers.

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What connect() answers on one of the display's sockets; the abstract one
// is the path with a leading NUL, which libxcb tries first on Linux.
std::string socketAnswer(const std::string &path, bool abstract)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::string("socket: ") + std::strerror(errno);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.c_str(), path.size());
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size()
                                                    + (abstract ? 0 : 1));
    const int result = connect(fd, reinterpret_cast<sockaddr *>(&address), length);
    const int error = errno;
    close(fd);
    return result == 0 ? std::string("accepted") : std::string(std::strerror(error));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || argv[1][0] != ':') {
        std::fprintf(stderr, "usage: %s :DISPLAY\n", argv[0]);
        return 2;
    }
    const std::string display = argv[1];
    const std::string number = display.substr(1, display.find('.') - 1);
    const std::string path = "/tmp/.X11-unix/X" + number;

    void *xcb = dlopen("libxcb.so.1", RTLD_NOW);
    if (!xcb) {
        std::printf("libxcb: %s\n", dlerror());
        return 1;
    }
    using Connect = void *(*)(const char *, int *);
    using HasError = int (*)(void *);
    using Disconnect = void (*)(void *);
    const auto connectTo = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    if (!connectTo || !hasError || !disconnect) {
        std::printf("libxcb: a function is missing\n");
        return 1;
    }
    void *connection = connectTo(display.c_str(), nullptr);
    const int error = hasError(connection);
    disconnect(connection);
    if (error == 0)
        return 0;
    std::printf("%s: xcb_connect failed (error %d); socket %s: %s; abstract socket: %s\n", display.c_str(), error,
                path.c_str(), socketAnswer(path, false).c_str(), socketAnswer(path, true).c_str());
    return 1;
}
