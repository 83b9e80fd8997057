#pragma once

#include <memory>
#include <ostream>
#include <streambuf>

// Standard output and error as the commands write to them. Where they go to a
// file or a pipe they take the commands' bytes as they are: UTF-8, CR LF line
// ends kept. On Linux a terminal shows those bytes as they are too. A Windows
// console reads bytes in its own code page, so there the text goes in as the
// characters it stands for; a window program started from a console writes
// into that console, since Windows gives it none of its own.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    std::ostream& Out();
    std::ostream& Err();

private:
    std::unique_ptr<std::streambuf> m_outConsole;
    std::unique_ptr<std::streambuf> m_errConsole;
    std::unique_ptr<std::ostream> m_out;
    std::unique_ptr<std::ostream> m_err;
};
