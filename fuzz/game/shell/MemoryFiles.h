/*
 * Keeps whole files as strings in a map from path to text, behind the engine's file interface. A
 * write goes through a descriptor that leads back to its path, and a rename moves the text to
 * another path. Zero means success, and only reading a missing path reports an error. The contents
 * last as long as the object does.
 */
#pragma once

#include "engine/storage/FileOperations.h"

#include <map>
#include <string>

namespace Game::Fuzzing {

// The preference store's file kept in memory, so a fuzz iteration never touches the disk.
class MemoryFiles : public Engine::FileOperations {
public:
    int ReadFile(const std::string& path, std::string& contents) override {
        auto it = _files.find(path);
        if (it == _files.end()) return 2; // ENOENT
        contents = it->second;
        return 0;
    }
    int OpenForWrite(const std::string& path, int& descriptor) override {
        // Descriptors count up from 1 and are not reused after a close. Opening creates the file
        // or empties an existing one.
        _open[++_next] = path;
        _files[path].clear();
        descriptor = _next;
        return 0;
    }
    int Write(int descriptor, const char* data, size_t size) override {
        // The descriptor must still be open: for an unknown one, the lookup would add an empty
        // path and append there.
        _files[_open[descriptor]].append(data, size);
        return 0;
    }
    int Fsync(int) override { return 0; }
    int Close(int descriptor) override {
        _open.erase(descriptor);
        return 0;
    }
    int Rename(const std::string& from, const std::string& to) override {
        // An existing target is replaced, as a save that writes a temporary file and then renames
        // it needs.
        _files[to] = _files[from];
        _files.erase(from);
        return 0;
    }
    int Remove(const std::string& path) override {
        _files.erase(path);
        return 0;
    }
    int FsyncDirectory(const std::string&) override { return 0; }
    int CreateDirectories(const std::string&) override { return 0; }
    bool Exists(const std::string& path) override { return _files.count(path) > 0; }

private:
    std::map<std::string, std::string> _files;
    std::map<int, std::string> _open;
    int _next = 0;
};

} // namespace Game::Fuzzing
