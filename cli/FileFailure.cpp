#include "cli/FileFailure.h"

#include <variant>

namespace FileFailure {

QString Path(std::string_view argument)
{
    // The arguments are UTF-8 everywhere, on Windows made so from the UTF-16
    // command line; QFile::decodeName would read them in Windows' ANSI code page.
    return QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size()));
}

std::string Of(const StoreError& error)
{
    return error.Message().toStdString();
}

std::string Of(std::string_view path, const ScenarioConflict& conflict)
{
    return std::string(path) + ": " + conflict.Message();
}

std::string Of(std::string_view path, const SaveFailure& failure)
{
    if (const auto* error = std::get_if<StoreError>(&failure)) {
        return Of(*error);
    }
    return Of(path, std::get<ScenarioConflict>(failure));
}

}  // namespace FileFailure
