#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is not a regular file";
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                         std::string& error) {
    out.clear();
    // Non-blocking, so that opening a pipe with no writer returns at once; the type is checked on the
    // open descriptor, so nothing can be swapped in between the check and the read.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        error = std::string("cannot be read: ") + std::strerror(errno);
        return FileRead::Refused;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return FileRead::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        error = KindOf(st.st_mode);
        return FileRead::Refused;
    }
    auto tooLarge = [&](std::size_t size) {
        error = "is " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes);
        return FileRead::Refused;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return tooLarge(static_cast<std::size_t>(st.st_size));
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        // The file may grow while it is read; one byte past the limit is enough to know.
        if (got == out.size()) out.resize(std::min(maxBytes + 1, out.size() + 4096));
        if (got == out.size()) return tooLarge(got);
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read: ") + std::strerror(errno);
            out.clear();
            return FileRead::Refused;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > maxBytes) return tooLarge(got);
    }
    out.resize(got);
    return FileRead::Ok;
}

}  // namespace engine
