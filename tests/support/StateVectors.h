#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "tests/support/ScenarioText.h"

// Vector arithmetic of the tests' own, for judging the orbits the writer
// writes without sharing a line of code with it.

using Vector = std::array<double, 3>;

inline double Dot(const Vector& a, const Vector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline double Length(const Vector& a)
{
    return std::sqrt(Dot(a, a));
}

inline Vector Cross(const Vector& a, const Vector& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The angle between two vectors, in radians.
inline double Between(const Vector& a, const Vector& b)
{
    return std::acos(std::fmin(1.0, Dot(a, b) / (Length(a) * Length(b))));
}

// The three figures of the CR LF text's line that starts with `keyword`.
inline Vector FiguresOf(const std::string& text, const std::string& keyword)
{
    for (const auto& line : SplitCrLf(text)) {
        if (line.starts_with("  " + keyword + " ")) {
            std::istringstream in(line.substr(keyword.size() + 3));
            Vector figures{};
            in >> figures[0] >> figures[1] >> figures[2];
            EXPECT_TRUE(in) << line;
            return figures;
        }
    }
    ADD_FAILURE() << "no " << keyword << " line";
    return {};
}
