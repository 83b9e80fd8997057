/*
 * Holds a note about a save that went through and turns it into one sentence, with the paths in
 * the system's own separators; the accessors return the stored values unchanged.
 */
#include "files/StoreNote.h"

#include <utility>

#include <QDir>

StoreNote::StoreNote(Kind kind, QString file, QString beside, QString detail)
    : m_kind(kind), m_file(std::move(file)), m_beside(std::move(beside)), m_detail(std::move(detail))
{
}

StoreNote::Kind StoreNote::What() const
{
    return m_kind;
}

const QString& StoreNote::File() const
{
    return m_file;
}

const QString& StoreNote::Beside() const
{
    return m_beside;
}

const QString& StoreNote::Detail() const
{
    return m_detail;
}

QString StoreNote::Message() const
{
    QString file = QDir::toNativeSeparators(m_file);
    switch (m_kind) {
    case Kind::BackupKept:
        return QStringLiteral("%1 was saved, but %2 could not be replaced (%3) and holds an older version")
            .arg(file, QDir::toNativeSeparators(m_beside), m_detail);
    }
    // A kind with no case in the switch gives only the file's name.
    return file;
}
