// Method references: what a component calls when something happens to it. An event is empty by
// default, is called as handler(sender, ...), and is made from any callable or from an object and
// one of its member functions. An event bound by a stored form remembers the handler's name so
// that the form writer can store it again.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#pragma GCC visibility push(default)

class TObject;

template <class... Args>
class TEvent {
public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}

    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, TEvent> && std::is_invocable_v<F&, Args...>)
    TEvent(F&& handler) : handler_(std::forward<F>(handler)) {}

    template <class T>
    TEvent(T* object, void (T::*method)(Args...))
        : handler_([object, method](Args... args) { (object->*method)(args...); }) {}

    explicit operator bool() const { return static_cast<bool>(handler_); }
    void operator()(Args... args) const {
        if (handler_) handler_(args...);
    }

    // The published name of the handler, when the event was bound by name (empty otherwise).
    const std::string& MethodName() const { return methodName_; }
    TEvent& Named(std::string name) {
        methodName_ = std::move(name);
        return *this;
    }

private:
    std::function<void(Args...)> handler_;
    std::string methodName_;
};

using TNotifyEvent = TEvent<TObject*>;

#pragma GCC visibility pop
