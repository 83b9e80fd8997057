/*
 * Keeps the numeric error code beside the message std::runtime_error holds.
 */
#include "ui/form/RuntimeError.h"

RuntimeError::RuntimeError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}

int RuntimeError::code() const
{
    return m_code;
}
