#include "files/ScenarioStore.h"

#include <algorithm>
#include <iterator>
#include <thread>
#include <utility>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>

#include "files/FileHandle.h"
#include "files/FileInUse.h"
#include "files/FileSystem.h"

namespace {

using Reason = StoreError::Reason;

ScenarioStore::Hook& BeforeLastLook()
{
    static ScenarioStore::Hook hook;
    return hook;
}

QString BackupOf(const QString& real)
{
    return real + QStringLiteral(".bak");
}

QString FolderOf(const QString& real)
{
    return QFileInfo(real).absolutePath();
}

// Whether both tell the file in one state, or both tell no file.
bool Still(const std::optional<FileIdentity>& before, const std::optional<FileIdentity>& after)
{
    return before.has_value() == after.has_value() && (!before || before->SameState(*after));
}

// Waits until the file at `real` has not changed for ScenarioStore::kStill;
// false when `deadline` comes first.
bool WaitStill(const QString& real, const QDeadlineTimer& deadline)
{
    constexpr std::chrono::milliseconds kLook{20};
    auto last = FileIdentity::Of(real);
    QElapsedTimer still;
    still.start();
    while (std::chrono::milliseconds(still.elapsed()) < ScenarioStore::kStill) {
        if (deadline.hasExpired()) {
            return false;
        }
        std::this_thread::sleep_for(std::min(kLook, std::chrono::milliseconds(deadline.remainingTime())));
        auto now = FileIdentity::Of(real);
        if (!Still(last, now)) {
            last = now;
            still.restart();
        }
    }
    return true;
}

// "UTF-16" or "UTF-32" for text in either, told by its byte order mark or,
// without one, by the NUL bytes every Latin letter has beside it in them.
std::optional<QString> WideText(const QByteArray& bytes)
{
    // The byte order marks, little and big endian.
    static constexpr unsigned char kMarks32[2][4] = {{0xFF, 0xFE, 0, 0}, {0, 0, 0xFE, 0xFF}};
    static constexpr unsigned char kMarks16[2][2] = {{0xFF, 0xFE}, {0xFE, 0xFF}};
    const auto starts = [&bytes](const auto& mark) {
        return bytes.size() >= qsizetype{sizeof mark}
               && std::equal(std::begin(mark), std::end(mark), bytes.cbegin(),
                             [](unsigned char want, char have) { return want == static_cast<unsigned char>(have); });
    };
    if (starts(kMarks32[0]) || starts(kMarks32[1])) {
        return QStringLiteral("UTF-32");
    }
    if (starts(kMarks16[0]) || starts(kMarks16[1])) {
        return QStringLiteral("UTF-16");
    }
    // The first line or so, in whole characters of four bytes.
    const qsizetype looked = std::min<qsizetype>(bytes.size(), 64) & ~qsizetype{3};
    if (looked == 0) {
        return std::nullopt;
    }
    const auto zeroAt = [&bytes, looked](qsizetype width, qsizetype offset) {
        for (qsizetype at = 0; at < looked; at += width) {
            for (qsizetype byte = 0; byte < width; ++byte) {
                if ((bytes[at + byte] == '\0') != (byte != offset)) {
                    return false;
                }
            }
        }
        return true;
    };
    if (zeroAt(4, 0) || zeroAt(4, 3)) {
        return QStringLiteral("UTF-32");
    }
    if (zeroAt(2, 0) || zeroAt(2, 1)) {
        return QStringLiteral("UTF-16");
    }
    return std::nullopt;
}

}  // namespace

ScenarioStore::ScenarioStore(QString path) : m_path(std::move(path)) {}

const QString& ScenarioStore::Path() const
{
    return m_path;
}

const QByteArray& ScenarioStore::Bytes() const
{
    return m_bytes;
}

ScenarioStore::Hook ScenarioStore::setBeforeLastLook(Hook hook)
{
    return std::exchange(BeforeLastLook(), std::move(hook));
}

QString ScenarioStore::Real() const
{
    return FileSystem::Resolved(m_path);
}

std::optional<StoreError> ScenarioStore::ReadStill(const QString& real, QByteArray& bytes, FileIdentity& state) const
{
    const QDeadlineTimer deadline(kLongestWait);
    for (;;) {
        // A folder cannot be opened on every system; it is told by its name.
        if (FileSystem::KindOf(real) == FileSystem::NameKind::Folder) {
            return StoreError(Reason::NotARegularFile, m_path);
        }
        FileHandle file;
        const bool opened = RetriedWhileHeld([&] {
            file = FileHandle::Open(real, FileHandle::Access::Read);
            if (file.IsOpen()) {
                return FileAttempt::Done;
            }
            return file.Failed() == FileHandle::Failure::Missing ? FileAttempt::Failed : FileAttempt::Refused;
        });
        if (!opened) {
            return StoreError(Reason::Unreadable, m_path, file.Error());
        }
        const auto before = file.Identity();
        if (!before || !before->Regular) {
            return StoreError(Reason::NotARegularFile, m_path);
        }
        if (before->Size > kMaxBytes) {
            return StoreError(Reason::TooLarge, m_path);
        }
        // One byte past what the file said it held tells a file still growing.
        if (!file.Read(std::min<qint64>(before->Size, kMaxBytes) + 1, bytes)) {
            return StoreError(Reason::Unreadable, m_path, file.Error());
        }
        if (bytes.size() > kMaxBytes) {
            return StoreError(Reason::TooLarge, m_path);
        }
        const auto after = file.Identity();
        const auto named = FileIdentity::Of(real);
        if (after && named && before->SameState(*after) && named->SameState(*after) && bytes.size() == after->Size) {
            state = *after;
            return std::nullopt;
        }
        // Written to while it was read, or replaced: read again once it holds still.
        if (!WaitStill(real, deadline)) {
            return StoreError(Reason::KeptChanging, m_path);
        }
    }
}

std::optional<StoreError> ScenarioStore::Read()
{
    QByteArray bytes;
    FileIdentity state;
    if (auto error = ReadStill(Real(), bytes, state)) {
        return error;
    }
    if (const auto wide = WideText(bytes)) {
        return StoreError(Reason::WideText, m_path, *wide);
    }
    m_bytes = std::move(bytes);
    m_state = state;
    m_known = true;
    return std::nullopt;
}

std::optional<StoreError> ScenarioStore::CheckUnchanged(const QString& real) const
{
    if (!m_known) {
        // The name itself: a link leading nowhere stands there too.
        if (FileSystem::KindOf(m_path) != FileSystem::NameKind::None) {
            return StoreError(Reason::AlreadyExists, m_path);
        }
        return std::nullopt;
    }
    const auto now = FileIdentity::Of(real);
    if (!now) {
        return StoreError(Reason::Vanished, m_path);
    }
    if (!now->Regular) {
        return StoreError(Reason::NotARegularFile, m_path);
    }
    // Another size tells a change without reading. The same size needs the
    // bytes, whatever the time of last change says: the clock that stamps
    // files ticks in milliseconds, and a time can be set back.
    if (now->Size != m_bytes.size()) {
        return StoreError(Reason::ChangedOnDisk, m_path);
    }
    FileHandle file = FileHandle::Open(real, FileHandle::Access::Read);
    QByteArray current;
    if (!file.IsOpen() || !file.Read(m_bytes.size() + 1, current)) {
        return file.Failed() == FileHandle::Failure::Missing ? StoreError(Reason::Vanished, m_path)
                                                             : StoreError(Reason::Unreadable, m_path, file.Error());
    }
    if (current != m_bytes) {
        return StoreError(Reason::ChangedOnDisk, m_path);
    }
    return std::nullopt;
}

std::optional<StoreError> ScenarioStore::CheckSave() const
{
    return CheckUnchanged(Real());
}

std::optional<StoreError> ScenarioStore::CheckNames() const
{
    if (!m_known || !m_backup) {
        return std::nullopt;
    }
    const QFileInfo real(Real());
    if (!FileSystem::NameFits(real.absolutePath(), real.fileName() + QStringLiteral(".bak"))) {
        return StoreError(Reason::NoRoomForBackup, m_path, {}, BackupOf(real.filePath()));
    }
    return std::nullopt;
}

std::optional<StoreError> ScenarioStore::CheckWritable(const QString& real, const FileIdentity& file) const
{
    if (!file.Regular) {
        return StoreError(Reason::NotARegularFile, m_path);
    }
    if (auto refusal = FileSystem::WriteRefusal(real)) {
        return StoreError(Reason::ReadOnly, m_path, *refusal);
    }
    if (!m_backup) {
        return std::nullopt;
    }
    // Never written through: a link there could lead anywhere, to a file
    // of someone else's that the backup would overwrite.
    const QString backup = BackupOf(real);
    switch (FileSystem::KindOf(backup)) {
    case FileSystem::NameKind::None:
    case FileSystem::NameKind::File: break;
    case FileSystem::NameKind::Link: return StoreError(Reason::BackupIsLink, m_path, {}, backup);
    case FileSystem::NameKind::Folder:
    case FileSystem::NameKind::Other: return StoreError(Reason::BackupNotAFile, m_path, {}, backup);
    }
    return CheckNames();
}

std::optional<StoreError> ScenarioStore::WriteBeside(const QString& real, const QByteArray& bytes,
                                                     const FileIdentity* like, StoreError::Reason failure,
                                                     QString& made, bool& ownerKept) const
{
    // A name no longer than NAME.bak, so that it fits wherever the backup does.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const auto beside = failure == Reason::BackupFailed ? BackupOf(real) : QString();
    FileHandle file;
    QString name;
    for (int tries = 0; !file.IsOpen(); ++tries) {
        name = real + QLatin1Char('~');
        for (int letter = 0; letter < 3; ++letter) {
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int{sizeof kLetters - 1})]);
        }
        // Only the saver may read it until it has the file's owner and mode.
        file = FileHandle::Make(name, like != nullptr ? FileHandle::Made::Private : FileHandle::Made::AsUsual);
        if (!file.IsOpen() && (file.Failed() != FileHandle::Failure::Exists || tries == 100)) {
            return StoreError(failure, m_path, file.Error(), beside);
        }
    }
    const auto fail = [&] {
        StoreError error(failure, m_path, file.Error(), beside);
        FileSystem::Remove(name);
        return error;
    };
    // Room taken first, so that a full disk fails the save before it writes.
    if (!file.Reserve(bytes.size()) || !file.Write(bytes)) {
        return fail();
    }
    ownerKept = true;
    if (like != nullptr) {
        const FileHandle::Kept kept = file.TakeOwnerAndMode(*like);
        ownerKept = kept.Owner && kept.Group;
    }
    if (!file.Flush()) {
        return fail();
    }
    made = name;
    return std::nullopt;
}

std::optional<StoreError> ScenarioStore::Save(const QByteArray& bytes)
{
    m_wroteBackup = false;
    m_notes.clear();
    const QString real = Real();
    if (!m_known) {
        return SaveNew(real, bytes);
    }
    const auto file = FileIdentity::Of(real);
    if (!file) {
        return StoreError(Reason::Vanished, m_path);
    }
    if (auto refused = CheckWritable(real, *file)) {
        return refused;
    }
    if (file->Links > 1) {
        return SaveInPlace(real, *file, bytes);
    }
    return SaveByRename(real, *file, bytes);
}

std::optional<StoreError> ScenarioStore::SaveNew(const QString& real, const QByteArray& bytes)
{
    if (auto error = CheckUnchanged(real)) {
        return error;
    }
    QString fresh;
    bool kept = true;
    if (auto error = WriteBeside(real, bytes, nullptr, Reason::WriteFailed, fresh, kept)) {
        return error;
    }
    if (const Hook& hook = BeforeLastLook()) {
        hook(m_path);
    }
    // Placed only where nothing stands, in one step: the last look and the
    // placing are one.
    bool taken = false;
    if (auto why = FileSystem::PlaceNew(fresh, real, taken)) {
        FileSystem::Remove(fresh);
        return taken ? StoreError(Reason::AlreadyExists, m_path) : StoreError(Reason::WriteFailed, m_path, *why);
    }
    FileSystem::FlushFolder(FolderOf(real));
    m_bytes = bytes;
    m_state = FileIdentity::Of(real).value_or(FileIdentity{});
    m_known = true;
    return std::nullopt;
}

std::optional<StoreError> ScenarioStore::SaveByRename(const QString& real, const FileIdentity& file,
                                                      const QByteArray& bytes)
{
    FileIdentity backupLike = file;
    backupLike.Mode &= 0777;
    QString copy;
    bool kept = true;
    if (m_backup) {
        if (auto error = WriteBeside(real, m_bytes, &backupLike, Reason::BackupFailed, copy, kept)) {
            return error;
        }
    }
    QString fresh;
    if (auto error = WriteBeside(real, bytes, &file, Reason::WriteFailed, fresh, kept)) {
        FileSystem::Remove(copy);
        return error;
    }
    if (!kept) {
        // A new file would belong to the saver: the file keeps its owner and
        // group only when written in place.
        FileSystem::Remove(fresh);
        FileSystem::Remove(copy);
        return SaveInPlace(real, file, bytes);
    }
    if (const Hook& hook = BeforeLastLook()) {
        hook(m_path);
    }
    // The last look and the replace, tried again on Windows while another
    // program holds the file a moment: looked at again each time.
    std::optional<StoreError> error;
    RetriedWhileHeld([&] {
        error = CheckUnchanged(real);
        if (error) {
            return FileAttempt::Failed;
        }
        const auto why = FileSystem::Replace(fresh, real);
        if (!why) {
            return FileAttempt::Done;
        }
        const bool held = HeldOpenElsewhere(real);
        error = StoreError(held ? Reason::HeldOpen : Reason::WriteFailed, m_path, *why);
        // Windows refuses to replace a file that another program, or another
        // save reading it, holds open even for a moment, and may answer
        // "access denied" after it has let go: every refusal is tried again
        // while the wait lasts.
        return FileAttempt::Refused;
    });
    if (error) {
        FileSystem::Remove(fresh);
        FileSystem::Remove(copy);
        return error;
    }
    m_bytes = bytes;
    m_state = FileIdentity::Of(real).value_or(FileIdentity{});
    if (m_backup) {
        PlaceBackup(real, copy);
    }
    FileSystem::FlushFolder(FolderOf(real));
    return std::nullopt;
}

std::optional<StoreError> ScenarioStore::SaveInPlace(const QString& real, const FileIdentity& file,
                                                     const QByteArray& bytes)
{
    // The whole file copied first, whether or not a backup was asked for:
    // the copy is what is left should writing in place fail half way.
    FileIdentity backupLike = file;
    backupLike.Mode &= 0777;
    QString copy;
    bool kept = true;
    if (auto error = WriteBeside(real, m_bytes, &backupLike, Reason::BackupFailed, copy, kept)) {
        return error;
    }
    FileHandle target;
    RetriedWhileHeld([&] {
        target = FileHandle::Open(real, FileHandle::Access::Write);
        if (target.IsOpen()) {
            return FileAttempt::Done;
        }
        return HeldOpenElsewhere(real) ? FileAttempt::Refused : FileAttempt::Failed;
    });
    const auto opened = target.IsOpen() ? target.Identity() : std::nullopt;
    std::optional<StoreError> error;
    if (!target.IsOpen()) {
        const Reason reason = target.Failed() == FileHandle::Failure::Missing ? Reason::Vanished
                              : HeldOpenElsewhere(real)                       ? Reason::HeldOpen
                                                                              : Reason::WriteFailed;
        error = StoreError(reason, m_path, reason == Reason::Vanished ? QString() : target.Error());
    } else if (!opened || !opened->SameFile(file)) {
        error = StoreError(Reason::ChangedOnDisk, m_path);
    } else if (!target.Reserve(bytes.size())) {
        error = StoreError(Reason::WriteFailed, m_path, target.Error());
    } else {
        if (const Hook& hook = BeforeLastLook()) {
            hook(m_path);
        }
        error = CheckUnchanged(real);
    }
    if (error) {
        FileSystem::Remove(copy);
        return error;
    }
    if (!target.Write(bytes) || !target.Truncate(bytes.size()) || !target.Flush()) {
        const QString why = target.Error();
        if (target.Write(m_bytes) && target.Truncate(m_bytes.size()) && target.Flush()) {
            FileSystem::Remove(copy);
            return StoreError(Reason::WriteFailed, m_path, why);
        }
        // Neither the new bytes nor the old: the copy is the file now.
        FileSystem::Replace(copy, BackupOf(real));
        return StoreError(Reason::WriteFailed, m_path,
                          why + QStringLiteral("; its previous version is in ") + BackupOf(real));
    }
    m_bytes = bytes;
    m_state = target.Identity().value_or(FileIdentity{});
    if (m_backup) {
        PlaceBackup(real, copy);
        FileSystem::FlushFolder(FolderOf(real));
    } else {
        FileSystem::Remove(copy);
    }
    return std::nullopt;
}

void ScenarioStore::PlaceBackup(const QString& real, const QString& made)
{
    // Whatever came to stand at NAME.bak meanwhile is replaced as a name,
    // never followed; a folder there stays, and so does the older backup.
    const QString backup = BackupOf(real);
    std::optional<QString> why;
    RetriedWhileHeld([&] {
        why = FileSystem::Replace(made, backup);
        return !why ? FileAttempt::Done : HeldOpenElsewhere(backup) ? FileAttempt::Refused : FileAttempt::Failed;
    });
    if (why) {
        FileSystem::Remove(made);
        m_notes.emplace_back(StoreNote::Kind::BackupKept, m_path, backup, *why);
        return;
    }
    m_wroteBackup = true;
}

void ScenarioStore::SetBackup(bool write)
{
    m_backup = write;
}

bool ScenarioStore::WroteBackup() const
{
    return m_wroteBackup;
}

const std::vector<StoreNote>& ScenarioStore::Notes() const
{
    return m_notes;
}
