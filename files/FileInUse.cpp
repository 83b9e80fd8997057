#include "files/FileInUse.h"

#ifdef _WIN32
#include <thread>
#include <windows.h>

#include <QDeadlineTimer>
#endif

#ifdef _WIN32

bool HeldOpenElsewhere(const QString& path)
{
    // Asks for what a replace needs, the right to delete, sharing everything:
    // only another program's open handle that shares no deletion refuses it.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    CloseHandle(file);
    return false;
}

bool RetriedWhileHeld(const std::function<FileAttempt()>& attempt)
{
    const QDeadlineTimer deadline(kHoldPatience);
    for (;;) {
        const FileAttempt result = attempt();
        if (result != FileAttempt::Refused || deadline.hasExpired()) {
            return result == FileAttempt::Done;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

#else

bool HeldOpenElsewhere(const QString& /*path*/)
{
    return false;
}

bool RetriedWhileHeld(const std::function<FileAttempt()>& attempt)
{
    return attempt() == FileAttempt::Done;
}

#endif
