#pragma once
// The engine's failure types.
//
// Contract:
// - Every failure the engine raises on purpose derives from engine::Exception, itself a
//   std::runtime_error, so one catch clause can take any of them.
// - ArgumentNullError and ArgumentOutOfRangeError are kinds of ArgumentError; FormatError,
//   OverflowError, InvalidOperationError, KeyNotFoundError and NotImplementedError stand on their own.
// - what() is a plain human-readable message; the type carries the kind.
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    explicit Exception(const char* message) : std::runtime_error(message) {}
};

// An argument that is not acceptable for the call.
class ArgumentError : public Exception {
public:
    using Exception::Exception;
};

// A required argument was missing.
class ArgumentNullError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

// An argument outside the range the call accepts (also: a result that would leave a type's range).
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

// Text that does not have the expected form.
class FormatError : public Exception {
public:
    using Exception::Exception;
};

// A value that does not fit the type it is converted to.
class OverflowError : public Exception {
public:
    using Exception::Exception;
};

// A call that is not valid in the object's current state.
class InvalidOperationError : public Exception {
public:
    using Exception::Exception;
};

// A lookup of a key that is not present.
class KeyNotFoundError : public Exception {
public:
    using Exception::Exception;
};

// An operation that exists in an interface but is not provided.
class NotImplementedError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace engine
