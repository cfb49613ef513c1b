// The one shape of every "change, work, put back" sequence: the undo step runs when the scope
// ends, however it ends, exceptions included. Declared as a named const local:
//   const TScopeGuard restore([&] { SetDCClip(dc, nullptr); });
//   const auto painting = ScopedValue(painting_, true);
#pragma once

#include <utility>

#pragma GCC visibility push(default)

template <class F>
class [[nodiscard]] TScopeGuard {
public:
    explicit TScopeGuard(F undo) : undo_(std::move(undo)) {}
    ~TScopeGuard() { undo_(); }
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;

private:
    F undo_;
};

// Gives variable value for the scope and puts its old value back at the end: re-entrancy guards
// such as "painting" or "aligning".
template <class T, class V>
[[nodiscard]] auto ScopedValue(T& variable, V value) {
    return TScopeGuard([&variable, saved = std::exchange(variable, static_cast<T>(std::move(value)))]() mutable {
        variable = std::move(saved);
    });
}

#pragma GCC visibility pop
