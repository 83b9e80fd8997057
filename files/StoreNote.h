#pragma once

#include <QString>

// What a save that went through could not do as it should, and which file:
// a value that the front ends pass on with the save's other notes.
class StoreNote {
public:
    enum class Kind {
        BackupKept,  // NAME.bak, Beside(), could not be replaced and holds an older version; Detail() says why
    };

    StoreNote(Kind kind, QString file, QString beside, QString detail);

    Kind What() const;
    const QString& File() const;
    const QString& Beside() const;
    const QString& Detail() const;

    // One sentence naming the file.
    QString Message() const;

private:
    Kind m_kind;
    QString m_file;
    QString m_beside;
    QString m_detail;
};
