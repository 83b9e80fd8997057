#pragma once

#include <stdexcept>
#include <string>

// The 16-bit conversion that raises Overflow is offered with the error itself.
#include "ui/form/Int16.h"

// The window's run-time error. Thrown from the step that failed, it abandons
// the running handler; ErrorTrap reports it and the program goes on.
class RuntimeError : public std::runtime_error {
public:
    enum Code : int {
        Overflow = 6,
        NoSuchElement = 340,
        InvalidPropertyValue = 380,
        InvalidArrayIndex = 381,
    };

    explicit RuntimeError(int code, const std::string& message);

    int Code() const;

private:
    int m_code;
};
