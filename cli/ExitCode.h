#pragma once

// What the program tells its caller when it ends.
namespace ExitCode {

inline constexpr int kSuccess = 0;
// The work could not be done: no display for the window, the output could not
// be written, a scenario file could not be read, taken or saved (the file is
// as it was), or an unexpected error stopped the command.
inline constexpr int kFailure = 1;
// The command line itself was refused; nothing was done.
inline constexpr int kUsage = 2;

}  // namespace ExitCode
