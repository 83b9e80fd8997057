#pragma once

#include <cstdint>

// Rounds to the nearest whole number, halves to the even neighbour, and
// converts to 16 bits. Throws RuntimeError(Overflow, "Overflow") when the
// rounded value lies outside -32768..32767, and for NaN and infinities.
std::int16_t roundToInt16(double value);
