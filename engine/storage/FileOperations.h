#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

// The file system calls the preference store makes, behind one seam so tests can make any of
// them fail the way a full or read-only disk would (tests run as root, where permission bits
// prove nothing). Every call returns 0 on success or an errno value.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // The whole file, read only when it is a regular file of at most ReadLimits::StoredDocumentBytes:
    // ENOENT when it does not exist, EISDIR for a folder, ESPIPE for a pipe, socket or device
    // (never opened in a way that could block), EFBIG when larger than the cap.
    virtual int ReadFile(const std::string& path, std::string& contents);
    // Creates or truncates the file for writing.
    virtual int OpenForWrite(const std::string& path, int& descriptor);
    // Writes all bytes (retrying short writes).
    virtual int Write(int descriptor, const char* data, size_t size);
    virtual int Fsync(int descriptor);
    virtual int Close(int descriptor);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Remove(const std::string& path);
    virtual int FsyncDirectory(const std::string& path);
    virtual int CreateDirectories(const std::string& path);
    virtual bool Exists(const std::string& path);

    // The real file system.
    static std::shared_ptr<FileOperations> System();
};

enum class FileOperation { Read, Open, Write, Fsync, Close, Rename, Remove, FsyncDirectory, CreateDirectories };

// The real file system with failures armed on demand: the next `count` calls of an operation
// fail with the given errno (the call is not made). Used by tests here and in the game.
class FaultyFileOperations : public FileOperations {
public:
    void FailNext(FileOperation operation, int error, int count = 1);
    void FailAlways(FileOperation operation, int error);
    void Heal();
    int Calls(FileOperation operation) const;

    int ReadFile(const std::string& path, std::string& contents) override;
    int OpenForWrite(const std::string& path, int& descriptor) override;
    int Write(int descriptor, const char* data, size_t size) override;
    int Fsync(int descriptor) override;
    int Close(int descriptor) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    int FsyncDirectory(const std::string& path) override;
    int CreateDirectories(const std::string& path) override;

private:
    struct Fault {
        int Error = 0;
        int Remaining = 0; // < 0: always
    };
    int Check(FileOperation operation);

    mutable std::mutex _mutex;
    std::map<FileOperation, Fault> _faults;
    std::map<FileOperation, int> _calls;
};

const char* ToString(FileOperation operation);

// The reason for an errno from FileOperations::ReadFile, in words a log reader understands.
std::string DescribeReadError(int error);

} // namespace Engine
