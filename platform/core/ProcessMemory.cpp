/*
 * Measures the process's memory and writes "key value" lines to a report file that stays open for
 * the life of the report object. Line and Pass build their text and hand it to Write, which
 * flushes each time.
 */
#include "platform/core/ProcessMemory.h"

#include <fstream>

#if defined(__linux__)
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

std::size_t ResidentKiB() {
#if defined(__linux__)
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // statm counts in pages, so with 4096-byte pages 500 resident pages give 2000 KiB.
    return resident * (static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 1024);
#else
    return 0;
#endif
}

std::size_t HeapInUseKiB() {
#if defined(__GLIBC__)
    // Over every arena: the chunks handed out, and the blocks mapped for large allocations.
    const struct mallinfo2 info = mallinfo2();
    return (info.uordblks + info.hblkhd) / 1024;
#else
    return 0;
#endif
}

TPassReport::TPassReport(const std::string& path) {
    // With no path, file_ stays null and ok_ true: Write then does nothing and Ok still holds.
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "w");
    ok_ = file_ != nullptr;
}

TPassReport::~TPassReport() {
    if (file_ != nullptr) std::fclose(file_);
}

void TPassReport::Line(const std::string& key, std::size_t value) { Write(key + " " + std::to_string(value) + "\n"); }

void TPassReport::Pass(std::int64_t seconds) {
    const std::string at = std::to_string(seconds) + " ";
    Write("rss_after_pass " + at + std::to_string(ResidentKiB()) + "\nheap_after_pass " + at +
          std::to_string(HeapInUseKiB()) + "\n");
}

void TPassReport::Write(const std::string& text) {
    if (file_ == nullptr) return;
    // After the first failure ok_ stays false and short-circuits every later write.
    ok_ = ok_ && std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
}
