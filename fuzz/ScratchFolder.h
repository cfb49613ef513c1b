// A folder of a fuzzing target's own, in memory where the machine has /dev/shm, removed when the
// process exits normally. Plain C++ rather than Qt, whose globals may already be gone by then.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class ScratchFolder {
public:
    explicit ScratchFolder(const char* name) {
        const std::filesystem::path shm("/dev/shm");
        std::error_code ignored;
        const bool inMemory = std::filesystem::is_directory(shm, ignored) && access("/dev/shm", W_OK) == 0;
        std::string pattern =
            ((inMemory ? shm : std::filesystem::temp_directory_path()) / (std::string(name) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
