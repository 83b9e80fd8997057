#pragma once

#include <QSettings>

// What the window remembers between sessions, the folder its dialogs last
// used and the recent files, in the user's settings of the program.
inline QSettings ProgramSettings()
{
    return QSettings(QStringLiteral("vardun-scenario"), QStringLiteral("vardun-scenario"));
}
