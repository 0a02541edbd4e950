#pragma once

#include <cstddef>
#include <string>

namespace Engine {

// How reading a file from outside ended.
enum class FileReadStatus {
    Read,       // the whole file is in the text
    Missing,    // no such file (or a dangling link)
    NotRegular, // a folder, pipe, socket or device is there (a link is followed first)
    TooLarge,   // more bytes than the cap
    Failed,     // it exists but cannot be opened or read (the errno is given)
};

struct FileReadResult {
    FileReadStatus Status = FileReadStatus::Failed;
    int Error = 0;              // errno for Failed
    const char* Kind = nullptr; // for NotRegular: "a folder", "a pipe", "a device"...

    bool Ok() const { return Status == FileReadStatus::Read; }
    // "not a regular file (a folder)", "larger than 16777216 bytes", "Permission denied"...
    std::string Describe(size_t cap) const;
};

// Reads a whole regular file of at most `cap` bytes. The file is opened without blocking (a
// named pipe with no writer would otherwise wait for ever) and its type checked on the opened
// descriptor, so nothing but a regular file is ever read; at most cap + 1 bytes are read, so a
// file that grows while it is read is still caught.
FileReadResult ReadRegularFile(const std::string& path, std::string& contents, size_t cap);

} // namespace Engine
