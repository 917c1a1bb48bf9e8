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

    // The next step on the value, which gives an Outcome of its own; a
    // failure passes on as it is (std::expected's and_then).
    template <class Step>
    auto Then(Step&& step) const -> decltype(step(std::declval<const T&>())) {
        if (!*this) return Failure{Message()};
        return step(**this);
    }

private:
    std::variant<T, Failure> state_;
};

template <>
class Outcome<void> {
public:
    Outcome() = default;
    Outcome(Failure failure) : message_(std::move(failure.message)), failed_(true) {}

    explicit operator bool() const { return !failed_; }
    QString Message() const { return message_; }

private:
    QString message_;
    bool failed_ = false;
};
