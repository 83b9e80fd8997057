#include "ui/RecentFilesMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

RecentFilesMenu::RecentFilesMenu(const QStringList& files, QWidget* parent) : QMenu(tr("Recent scenarios"), parent)
{
    setToolTipsVisible(true);
    setEnabled(!files.isEmpty());
    for (const QString& file : files) {
        // An ampersand in a name is shown, not taken for a keyboard accelerator.
        QAction* action = addAction(QFileInfo(file).fileName().replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setToolTip(QDir::toNativeSeparators(file));
        connect(action, &QAction::triggered, this, [this, file] { emit chosen(file); });
    }
}
