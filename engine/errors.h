#pragma once
// Every error the engine raises.
//
//   EConvertError  ParseNumber on a text that is not a number (empty, bad
//                  grammar, beyond the extended range):
//                  "'<text>' ist kein gültiger Gleitkommawert"
//   EZeroDivide    a division by an exact zero with a non-zero dividend:
//                  "Gleitkommadivision durch Null"
//   EInvalidOp     0/0, or the square root of a negative number:
//                  "Ungültige Gleitkommaoperation"
//   EOverflow      a result beyond the extended range, or a value stored into
//                  a binary64 field that does not fit it: "Gleitkommaüberlauf"
//
// Messages are UTF-8.

#include <exception>
#include <string>
#include <string_view>

namespace engine {

// The common base. Message() is what the user is shown, with its length, so
// that a text holding a NUL is shown whole; what() is the same as a C string.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EConvertError : public Exception {
public:
    // The longest text named in full; a longer one keeps its first and last
    // ElisionKeep characters around "…", so that a message box stays small.
    static constexpr std::size_t LongestNamedText = 200;
    static constexpr std::size_t ElisionKeep = 100;

    // The text goes into the message exactly as typed, blanks kept.
    explicit EConvertError(std::string_view text);
};

class EZeroDivide : public Exception {
public:
    EZeroDivide();
};

class EInvalidOp : public Exception {
public:
    EInvalidOp();
};

class EOverflow : public Exception {
public:
    EOverflow();
};

}  // namespace engine
