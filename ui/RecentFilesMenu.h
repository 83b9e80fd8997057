#pragma once

#include <QMenu>
#include <QString>
#include <QStringList>

// Recent scenarios, as a submenu of the right-click menus: the files last
// opened or saved, the latest first, each by its name with its whole path as
// the tooltip; greyed out while there are none. It says which file was
// chosen and leaves the opening to the window's commands.
class RecentFilesMenu : public QMenu {
    Q_OBJECT

public:
    RecentFilesMenu(const QStringList& files, QWidget* parent);

signals:
    void chosen(const QString& path);
};
