#pragma once

#include <cstddef>
#include <string_view>

#include <QByteArray>

// A file's bytes as the text the scenario readers take, without a copy.
inline std::string_view TextOf(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
