#pragma once
// What an operation that can fail gives: its value, or the German message
// that says why there is none, for the user's message box. The one
// convention of reading, writing and the file actions (C++20 has no
// std::expected; this is the part of it the program uses).

#include <QString>
#include <utility>
#include <variant>

struct Failure {
    QString message;
    // Nothing went wrong: the message says why nothing was done (results
    // that no longer answer the table, say), shown as a notice, not an error.
    bool notice = false;
};

template <class T = void>
class Outcome {
public:
    Outcome(T value) : state_(std::move(value)) {}
    Outcome(Failure failure) : state_(std::move(failure)) {}

    explicit operator bool() const { return std::holds_alternative<T>(state_); }
    T& operator*() { return std::get<T>(state_); }
    const T& operator*() const { return std::get<T>(state_); }
    T* operator->() { return &std::get<T>(state_); }
    const T* operator->() const { return &std::get<T>(state_); }
    // The message of a failure; empty on success.
    QString Message() const { return *this ? QString() : std::get<Failure>(state_).message; }
    // The failure itself; only without a value.
    const Failure& Why() const { return std::get<Failure>(state_); }

    // The next step on the value, which gives an Outcome of its own; a
    // failure passes on as it is (std::expected's and_then).
    template <class Step>
    auto Then(Step&& step) const -> decltype(step(std::declval<const T&>())) {
        if (!*this) return Why();
        return step(**this);
    }

private:
    std::variant<T, Failure> state_;
};

template <>
class Outcome<void> {
public:
    Outcome() = default;
    Outcome(Failure failure) : failure_(std::move(failure)), failed_(true) {}

    explicit operator bool() const { return !failed_; }
    QString Message() const { return failure_.message; }
    const Failure& Why() const { return failure_; }

private:
    Failure failure_;
    bool failed_ = false;
};
