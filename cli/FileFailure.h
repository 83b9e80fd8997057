#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "files/ScenarioSave.h"
#include "files/StoreError.h"
#include "scenario/ScenarioConflict.h"

// How the command line names a file it was given and says why it could not
// use it: one sentence that starts with the file.
namespace FileFailure {

// The file an argument names, as Qt opens it.
QString Path(std::string_view argument);

// "x.scn cannot be read: No such file or directory"
std::string Of(const StoreError& error);

// "x.scn: The file has no craft section (BEGIN_SHIPS ... END_SHIPS)."
std::string Of(std::string_view path, const ScenarioConflict& conflict);

// Either of the above, for the file `path` names.
std::string Of(std::string_view path, const SaveFailure& failure);

}  // namespace FileFailure
