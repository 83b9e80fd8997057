#pragma once

#include <optional>

#include <QString>

// The calls on names in folders that a save makes, each one small function
// with a Linux and a Windows body side by side. Failures come back in the
// system's words.
namespace FileSystem {

// The path of the file `path` leads to, through every symbolic link in it,
// which all the names of one file share but hard links; the path of a file
// not there yet in the folder it would go to; `path` where neither is found.
QString Resolved(const QString& path);

// What stands at a name, the name itself looked at: a symbolic link is a
// link, wherever it leads.
enum class NameKind { None, File, Folder, Link, Other };
NameKind KindOf(const QString& path);

// The system's words for the error of the last call that failed.
QString LastError();

// Renames `from` to `to` in one step, replacing what `to` names (the name
// only: a link there is replaced, never followed). Nothing when done, else
// why not.
std::optional<QString> Replace(const QString& from, const QString& to);
// Renames `from` to `to` only while nothing stands at `to`; `taken` says
// when something did.
std::optional<QString> PlaceNew(const QString& from, const QString& to, bool& taken);
// Removes the name of a file; for the files a save leaves behind when it gives up.
void Remove(const QString& path);
// Makes the names changed in `folder` last through a power cut, as far as the
// system allows.
void FlushFolder(const QString& folder);

// Why this process may not write the file at `path`: nothing when it may,
// an empty text when the file's permissions deny it, else the system's reason
// (a read-only file system, an immutable file). Root is denied a file that
// no one may write, as editors treat it.
std::optional<QString> WriteRefusal(const QString& path);

// Whether a file called `name` (no folder) fits in `folder`: file systems
// limit the length of one name, most to 255 bytes (or UTF-16 units).
bool NameFits(const QString& folder, const QString& name);

}  // namespace FileSystem
