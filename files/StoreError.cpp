#include "files/StoreError.h"

#include <utility>

#include <QDir>

StoreError::StoreError(Reason reason, QString file, QString detail)
    : m_reason(reason), m_file(std::move(file)), m_detail(std::move(detail))
{
}

StoreError::Reason StoreError::What() const
{
    return m_reason;
}

const QString& StoreError::File() const
{
    return m_file;
}

const QString& StoreError::Detail() const
{
    return m_detail;
}

QString StoreError::Message() const
{
    QString file = QDir::toNativeSeparators(m_file);
    switch (m_reason) {
    case Reason::Unreadable: return QStringLiteral("%1 cannot be read: %2").arg(file, m_detail);
    case Reason::NotARegularFile: return QStringLiteral("%1 is not a regular file").arg(file);
    case Reason::TooLarge: return QStringLiteral("%1 is larger than 16 MiB").arg(file);
    case Reason::AlreadyExists: return QStringLiteral("%1 already exists").arg(file);
    case Reason::Vanished: return QStringLiteral("%1 was deleted or moved since it was read").arg(file);
    case Reason::ChangedOnDisk: return QStringLiteral("%1 changed on disk since it was read").arg(file);
    case Reason::BackupFailed:
        return QStringLiteral("%1 cannot be saved: its previous version cannot be kept in %1.bak: %2")
            .arg(file, m_detail);
    case Reason::WriteFailed: return QStringLiteral("%1 cannot be written: %2").arg(file, m_detail);
    case Reason::HeldOpen:
        return QStringLiteral(
                   "%1 cannot be saved now: another program has it open, and Windows does not let it be "
                   "replaced until that program closes it. The file is as it was; close it there and save "
                   "again")
            .arg(file);
    case Reason::Locked:
        return QStringLiteral("%1 cannot be saved now: another save into it is under way (its lock is %1.lock)")
            .arg(file);
    case Reason::LockFailed:
        return QStringLiteral("%1 cannot be saved: its lock %1.lock cannot be made: %2").arg(file, m_detail);
    }
    return file;
}
