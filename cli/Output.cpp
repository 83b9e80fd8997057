/*
 * Writes command output and reports a failed write as one line on err. It also holds the first
 * step every command takes with its options once they are read.
 */
#include "cli/Output.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/ExitCode.h"

namespace Output {

int Print(std::string_view text, std::ostream& out, std::ostream& err)
{
    // Cleared so that a leftover errno from earlier work is not reported as the reason for this
    // write failing.
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The flush makes a buffered write fail here, before success can be returned.
    out.flush();
    if (!out) {
        err << "vardun-scenario: could not write to standard output";
        if (errno != 0) {
            err << ": " << std::strerror(errno);
        }
        err << "\n";
        return ExitCode::kFailure;
    }
    return ExitCode::kSuccess;
}

std::optional<int> Preamble(const OptionsRead& read, std::string (*help)(), std::ostream& out, std::ostream& err)
{
    if (read.refusal) {
        err << *read.refusal;
        return ExitCode::kUsage;
    }
    if (read.helpWanted) {
        return Print(help(), out, err);
    }
    return std::nullopt;
}

}  // namespace Output
