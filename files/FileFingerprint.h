#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFileInfo>

// What a file was when the store last read or wrote it: its size, its time of
// last change and a hash of its bytes. Size and time tell most changes
// without reading the file again; the hash tells those that keep both, such
// as a same-sized edit within the clock's resolution.
class FileFingerprint {
public:
    explicit FileFingerprint(const QFileInfo& info, QByteArrayView bytes);

    // Whether `info` can still be the file this was taken of, by size and time alone.
    bool SameSizeAndTime(const QFileInfo& info) const;

    bool operator==(const FileFingerprint& other) const = default;

private:
    qint64 m_size;
    QDateTime m_modified;
    QByteArray m_hash;
};
