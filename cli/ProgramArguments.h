#pragma once

#include <string>
#include <vector>

// The program's arguments after its name, in UTF-8 as the commands read them.
// Linux hands them over as the bytes typed. Windows hands `argv` over in the
// ANSI code page, where a name such as Kröte-7 or a path in another script
// loses its letters, so there they come from the UTF-16 command line instead.
std::vector<std::string> ProgramArguments(int argc, char** argv);
