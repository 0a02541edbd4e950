/*
 * Wraps POSIX file calls so that each reports its result as a return value, 0 or an errno, and
 * callers need not read errno themselves. FaultyFileOperations sits on top: its overrides ask
 * Check first, which counts the call and may hand back an armed error, and go on to the base class
 * when it returns 0. Exists is neither counted nor made to fail.
 */
#include "engine/storage/FileOperations.h"

#include "engine/files/ReadLimits.h"
#include "engine/files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

// Translates the reader's status into an errno, since the interface has no other error channel.
// DescribeReadError relies on the same codes, so the two switches must change together.
int FileOperations::ReadFile(const std::string& path, std::string& contents) {
    const FileReadResult result = ReadRegularFile(path, contents, ReadLimits::StoredDocumentBytes);
    switch (result.Status) {
    case FileReadStatus::Read: return 0;
    case FileReadStatus::Missing: return ENOENT;
    // Only the text of Kind tells a folder from the other kinds, so this literal must match the
    // reader's wording exactly. A null Kind becomes an empty string and ends as ESPIPE.
    case FileReadStatus::NotRegular: return std::string_view(result.Kind ? result.Kind : "") == "a folder" ? EISDIR : ESPIPE;
    case FileReadStatus::TooLarge: return EFBIG;
    // A failure that carries no error number becomes EIO, because returning 0 would read as
    // success.
    case FileReadStatus::Failed: return result.Error != 0 ? result.Error : EIO;
    }
    return EIO;
}

std::string DescribeReadError(int error) {
    switch (error) {
    case EISDIR: return "a folder, not a file";
    case ESPIPE: return "a pipe, socket or device, not a regular file";
    case EFBIG: return "larger than the cap of " + std::to_string(ReadLimits::StoredDocumentBytes) + " bytes";
    default: return std::strerror(error);
    }
}

int FileOperations::OpenForWrite(const std::string& path, int& descriptor) {
    // O_CLOEXEC keeps the descriptor from leaking into programs the process starts.
    descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return descriptor < 0 ? errno : 0;
}

// A write may take only part of the data, so the loop moves on by what was accepted: of 100 bytes
// with 60 taken, the next call offers the last 40. On an error the part already written stays in
// the file. A size of 0 succeeds without a system call.
int FileOperations::Write(int descriptor, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(descriptor, data, size);
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            return errno;
        }
        // No progress and no error: giving up here keeps the loop from spinning forever.
        if (n == 0) return EIO;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

int FileOperations::Fsync(int descriptor) { return ::fsync(descriptor) == 0 ? 0 : errno; }

int FileOperations::Close(int descriptor) { return ::close(descriptor) == 0 ? 0 : errno; }

int FileOperations::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int FileOperations::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

// Syncing a folder makes the names in it durable, such as the result of a rename; syncing a file
// covers only its contents.
int FileOperations::FsyncDirectory(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // The error is taken before close, which could overwrite errno.
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

int FileOperations::CreateDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return error ? (error.value() != 0 ? error.value() : EIO) : 0;
}

bool FileOperations::Exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

std::shared_ptr<FileOperations> FileOperations::System() {
    static auto system = std::make_shared<FileOperations>();
    return system;
}

const char* ToString(FileOperation operation) {
    switch (operation) {
    case FileOperation::Read: return "read";
    case FileOperation::Open: return "open";
    case FileOperation::Write: return "write";
    case FileOperation::Fsync: return "fsync";
    case FileOperation::Close: return "close";
    case FileOperation::Rename: return "rename";
    case FileOperation::Remove: return "remove";
    case FileOperation::FsyncDirectory: return "fsync of the folder";
    case FileOperation::CreateDirectories: return "create folder";
    }
    return "?";
}

// Arming an operation again replaces its earlier fault; counts are not added up.
void FaultyFileOperations::FailNext(FileOperation operation, int error, int count) {
    std::lock_guard lock(_mutex);
    _faults[operation] = {error, count};
}

void FaultyFileOperations::FailAlways(FileOperation operation, int error) {
    std::lock_guard lock(_mutex);
    _faults[operation] = {error, -1};
}

// Disarms the faults but leaves the call counts as they are.
void FaultyFileOperations::Heal() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

int FaultyFileOperations::Calls(FileOperation operation) const {
    std::lock_guard lock(_mutex);
    auto found = _calls.find(operation);
    return found == _calls.end() ? 0 : found->second;
}

// With a fault armed for 2 calls, the first two return its error while Remaining goes 2, 1, 0, and
// the third returns 0. A negative Remaining is not decremented, so that fault lasts until Heal or
// a new arming. The call is counted whether or not it fails.
int FaultyFileOperations::Check(FileOperation operation) {
    std::lock_guard lock(_mutex);
    ++_calls[operation];
    auto found = _faults.find(operation);
    if (found == _faults.end() || found->second.Remaining == 0) return 0;
    if (found->second.Remaining > 0) --found->second.Remaining;
    return found->second.Error;
}

int FaultyFileOperations::ReadFile(const std::string& path, std::string& contents) {
    if (int error = Check(FileOperation::Read)) return error;
    return FileOperations::ReadFile(path, contents);
}

int FaultyFileOperations::OpenForWrite(const std::string& path, int& descriptor) {
    if (int error = Check(FileOperation::Open)) return error;
    return FileOperations::OpenForWrite(path, descriptor);
}

int FaultyFileOperations::Write(int descriptor, const char* data, size_t size) {
    if (int error = Check(FileOperation::Write)) {
        // A full disk typically takes part of the data first.
        FileOperations::Write(descriptor, data, size / 2);
        return error;
    }
    return FileOperations::Write(descriptor, data, size);
}

int FaultyFileOperations::Fsync(int descriptor) {
    if (int error = Check(FileOperation::Fsync)) return error;
    return FileOperations::Fsync(descriptor);
}

int FaultyFileOperations::Close(int descriptor) {
    if (int error = Check(FileOperation::Close)) {
        FileOperations::Close(descriptor); // the descriptor is gone either way
        return error;
    }
    return FileOperations::Close(descriptor);
}

int FaultyFileOperations::Rename(const std::string& from, const std::string& to) {
    if (int error = Check(FileOperation::Rename)) return error;
    return FileOperations::Rename(from, to);
}

int FaultyFileOperations::Remove(const std::string& path) {
    if (int error = Check(FileOperation::Remove)) return error;
    return FileOperations::Remove(path);
}

int FaultyFileOperations::FsyncDirectory(const std::string& path) {
    if (int error = Check(FileOperation::FsyncDirectory)) return error;
    return FileOperations::FsyncDirectory(path);
}

int FaultyFileOperations::CreateDirectories(const std::string& path) {
    if (int error = Check(FileOperation::CreateDirectories)) return error;
    return FileOperations::CreateDirectories(path);
}

} // namespace Engine
