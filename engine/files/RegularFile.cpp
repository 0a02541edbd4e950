/*
 * Reads a whole regular file into a string under a size cap and reports the outcome as a status
 * instead of throwing one of its own. The type is checked on the path and again on the opened
 * descriptor, then the size is checked before and during reading. On every outcome but Read the
 * output string is left empty.
 */
#include "engine/files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

// Returns string literals, so the Kind pointer stored in a result stays valid for the whole run.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

// Owns the descriptor, so each early return in ReadRegularFile closes it. Copying is deleted
// because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

} // namespace

// The result does not keep the cap, so pass the one given to ReadRegularFile or the TooLarge text
// will be wrong.
std::string FileReadResult::Describe(size_t cap) const {
    switch (Status) {
    case FileReadStatus::Read: return "read";
    case FileReadStatus::Missing: return "no such file";
    case FileReadStatus::NotRegular: return "not a regular file (" + std::string(Kind ? Kind : "a special file") + ")";
    case FileReadStatus::TooLarge: return "larger than " + std::to_string(cap) + " bytes";
    case FileReadStatus::Failed: return std::strerror(Error);
    }
    return "?";
}

FileReadResult ReadRegularFile(const std::string& path, std::string& contents, size_t cap) {
    contents.clear();
    // A look at the path first, so a device is never even opened (opening some has effects).
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return {FileReadStatus::Missing, errno};
        return {FileReadStatus::Failed, errno};
    }
    if (!S_ISREG(info.st_mode)) {
        return {FileReadStatus::NotRegular, 0, KindOf(info.st_mode)};
    }
    // The path may have been swapped since: open without blocking and check what was opened.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return {FileReadStatus::Missing, errno};
        return {FileReadStatus::Failed, errno};
    }
    if (::fstat(fd.Get(), &info) != 0) return {FileReadStatus::Failed, errno};
    if (!S_ISREG(info.st_mode)) {
        return {FileReadStatus::NotRegular, 0, KindOf(info.st_mode)};
    }
    if (static_cast<unsigned long long>(info.st_size) > cap) return {FileReadStatus::TooLarge, 0};
    contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved at once, since later calls may overwrite errno.
            const int error = errno;
            contents.clear();
            return {FileReadStatus::Failed, error};
        }
        if (n == 0) break;
        // Catches growth after fstat. With a cap of 100, a file of exactly 100 bytes passes, but
        // one more byte makes 101 and is refused.
        if (contents.size() + static_cast<size_t>(n) > cap) {
            contents.clear();
            return {FileReadStatus::TooLarge, 0};
        }
        contents.append(buffer, static_cast<size_t>(n));
    }
    return {FileReadStatus::Read, 0};
}

} // namespace Engine
