#include "ui/form/Int16.h"

#include <cmath>

#include "ui/form/RuntimeError.h"

std::int16_t roundToInt16(double value)
{
    if (!std::isfinite(value)) {
        throw RuntimeError(RuntimeError::Overflow, "Overflow");
    }
    // Worked out by hand rather than with nearbyint so that the result does
    // not depend on the floating-point rounding mode in force.
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded = below + 1.0;
    }
    if (rounded < -32768.0 || rounded > 32767.0) {
        throw RuntimeError(RuntimeError::Overflow, "Overflow");
    }
    return static_cast<std::int16_t>(rounded);
}
