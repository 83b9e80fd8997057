/*
 * Keeps a file's size, last-change time and a SHA-256 of the given bytes; SameSizeAndTime compares
 * only size and time with fresh info.
 */
#include "files/FileFingerprint.h"

#include <QCryptographicHash>

FileFingerprint::FileFingerprint(const QFileInfo& info, QByteArrayView bytes)
    : m_size(info.size())
    , m_modified(info.lastModified())
    , m_hash(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256))
{
}

bool FileFingerprint::SameSizeAndTime(const QFileInfo& info) const
{
    return info.size() == m_size && info.lastModified() == m_modified;
}
