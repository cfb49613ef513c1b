// What the process holds in memory, for runs that replay a script pass after pass and watch it
// (Linux; 0 where the system does not tell). Resident memory also counts what the allocator keeps
// for later and gives back in steps of megabytes, minutes apart; the heap in use counts only what
// was allocated and not yet freed, which is where a leak shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#pragma GCC visibility push(default)

std::size_t ResidentKiB();
std::size_t HeapInUseKiB();

// A soak report written as the run goes: kept in memory until the end, it would itself grow by
// every pass it records. Nothing is written for an empty path.
class TPassReport {
public:
    explicit TPassReport(const std::string& path);
    ~TPassReport();
    TPassReport(const TPassReport&) = delete;
    TPassReport& operator=(const TPassReport&) = delete;

    // False once a file was asked for and could not be opened or written.
    bool Ok() const { return ok_; }
    // "KEY VALUE", such as "gdi_objects_before 11".
    void Line(const std::string& key, std::size_t value);
    // "rss_after_pass SECONDS KIB" and "heap_after_pass SECONDS KIB" for a pass that ended
    // `seconds` into the run, on the file at once.
    void Pass(std::int64_t seconds);

private:
    void Write(const std::string& text);

    std::FILE* file_ = nullptr;
    bool ok_ = true;
};

#pragma GCC visibility pop
