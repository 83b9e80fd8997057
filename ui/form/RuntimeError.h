#pragma once

#include <stdexcept>
#include <string>

// The window's run-time error. Thrown from the step that failed, it abandons
// the running handler; ErrorTrap reports it and the program goes on.
class RuntimeError : public std::runtime_error {
public:
    enum ErrorCode : int {
        Overflow = 6,
        InternalError = 51,  // an exception no step throws on purpose, reported by ErrorTrap
        InvalidPropertyValue = 380,
        InvalidArrayIndex = 381,
    };

    explicit RuntimeError(int code, const std::string& message);

    int code() const;

private:
    int m_code;
};
