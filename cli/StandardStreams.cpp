#include "cli/StandardStreams.h"

#include <iostream>

#ifdef _WIN32
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>
#endif

#ifdef _WIN32

namespace {

// Writes UTF-8 into a console as UTF-16. A character whose bytes are split
// between two writes waits for its last bytes.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : m_console(console)
    {
        setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
    }

protected:
    int_type overflow(int_type character) override
    {
        if (!Flush()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(character);
            pbump(1);
        }
        return traits_type::not_eof(character);
    }

    int sync() override { return Flush() ? 0 : -1; }

private:
    // The length of `bytes` without a character whose last bytes are still to come.
    static std::ptrdiff_t Complete(const char* bytes, std::ptrdiff_t length)
    {
        for (std::ptrdiff_t back = 1; back <= 3 && back <= length; ++back) {
            const auto byte = static_cast<unsigned char>(bytes[length - back]);
            if ((byte & 0xC0) == 0xC0) {  // a lead byte: how many bytes its character takes
                const std::ptrdiff_t needs = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
                return needs > back ? length - back : length;
            }
            if ((byte & 0xC0) != 0x80) {
                return length;
            }
        }
        return length;
    }

    bool Flush()
    {
        const std::ptrdiff_t length = pptr() - pbase();
        const std::ptrdiff_t complete = Complete(pbase(), length);
        if (complete > 0) {
            const int size = static_cast<int>(complete);
            const int units = MultiByteToWideChar(CP_UTF8, 0, pbase(), size, nullptr, 0);
            std::wstring text(static_cast<std::size_t>(units), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, pbase(), size, text.data(), units);
            DWORD written = 0;
            if (!WriteConsoleW(m_console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
                return false;
            }
        }
        const std::ptrdiff_t rest = length - complete;
        std::copy(pbase() + complete, pptr(), m_bytes.data());
        setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
        pbump(static_cast<int>(rest));
        return true;
    }

    HANDLE m_console;
    std::array<char, 4096> m_bytes{};
};

// The console a handle writes into; none for a file or a pipe.
bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// The handle a stream writes into. A window program started from a console
// has none: it writes into the console it was started from, where there is one.
HANDLE StandardHandle(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
        return handle;
    }
    // Refused as denied when the other stream attached the console already.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
        return nullptr;
    }
    handle = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    SetStdHandle(which, handle);
    return handle;
}

}  // namespace

StandardStreams::StandardStreams()
{
    // The text ends its lines in CR LF itself; text mode would add a CR to each.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (const HANDLE out = StandardHandle(STD_OUTPUT_HANDLE); IsConsole(out)) {
        m_outConsole = std::make_unique<ConsoleBuffer>(out);
        m_out = std::make_unique<std::ostream>(m_outConsole.get());
    }
    if (const HANDLE err = StandardHandle(STD_ERROR_HANDLE); IsConsole(err)) {
        m_errConsole = std::make_unique<ConsoleBuffer>(err);
        m_err = std::make_unique<std::ostream>(m_errConsole.get());
    }
}

#else

StandardStreams::StandardStreams() = default;

#endif

StandardStreams::~StandardStreams()
{
    if (m_out) {
        m_out->flush();
    }
    if (m_err) {
        m_err->flush();
    }
}

std::ostream& StandardStreams::Out()
{
    return m_out ? *m_out : std::cout;
}

std::ostream& StandardStreams::Err()
{
    return m_err ? *m_err : std::cerr;
}
