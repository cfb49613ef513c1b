// What the process holds in memory, for runs that replay a script pass after pass and watch it
// (Linux; 0 where the system does not tell). Resident memory also counts what the allocator keeps
// for later and gives back in steps of megabytes, minutes apart; the heap in use counts only what
// was allocated and not yet freed, which is where a leak shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma GCC visibility push(default)

std::size_t ResidentKiB();
std::size_t HeapInUseKiB();

// The lines a soak report gives a pass that ended `seconds` into the run:
// "rss_after_pass SECONDS KIB" and "heap_after_pass SECONDS KIB".
std::string PassMemoryLines(std::int64_t seconds);

#pragma GCC visibility pop
