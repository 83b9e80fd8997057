#include "cli/FileFailure.h"

#include <QByteArray>
#include <QFile>

namespace FileFailure {

QString Path(std::string_view argument)
{
    return QFile::decodeName(QByteArray(argument.data(), static_cast<qsizetype>(argument.size())));
}

std::string Of(const StoreError& error)
{
    return error.Message().toStdString();
}

std::string Of(std::string_view path, const ScenarioConflict& conflict)
{
    return std::string(path) + ": " + conflict.Message;
}

}  // namespace FileFailure
