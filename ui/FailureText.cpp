/*
 * Turns two kinds of failure value, a scenario conflict and a file-store error, into one
 * translated sentence each. Each function switches on the reason and fills the placeholders with
 * what the value carries: the craft name, line, slot, pad, distance or paths. Names come in as
 * std::string and paths are shown with the platform's separators. Neither function keeps any
 * state, and a reason that no case matches falls to the plain default after the switch.
 */
#include "ui/FailureText.h"

#include <cmath>
#include <string>

#include <QDir>

#include "scenario/ScenarioWriter.h"
#include "scenario/StartPosition.h"
#include "scenario/VesselName.h"

namespace {

QString Shown(const std::string& text)
{
    // QString::fromStdString reads the bytes as UTF-8, so a name with characters beyond ASCII
    // shows as written rather than as Latin-1 bytes.
    return QString::fromStdString(text);
}

}  // namespace

QString FailureText::Of(const ScenarioConflict& conflict)
{
    // Converted once before the switch because most of the sentences quote the craft's name.
    const QString name = Shown(conflict.Name);
    switch (conflict.Reason) {
    case ConflictReason::NotScenarioText: return tr("The text is not a scenario text: it holds NUL bytes.");
    case ConflictReason::TooLarge: return tr("The text is larger than 16 MiB, too large for a scenario.");
    case ConflictReason::NoCraftSection: return tr("The file has no craft section (no line begins with BEGIN_SHIPS).");
    case ConflictReason::SectionNotClosed:
        return tr("The craft section (line %1) never closes with END_SHIPS.").arg(conflict.Line);
    case ConflictReason::BlockNotClosed:
        // BeforeEndShips only picks the wording; both wordings take the block's name first and its
        // line second, so one arg call serves either.
        return (conflict.BeforeEndShips ? tr("The block \"%1\" (line %2) has no END before END_SHIPS.")
                                        : tr("The block \"%1\" (line %2) has no END."))
            .arg(name, QString::number(conflict.Line));
    case ConflictReason::HeadLineTooLong:
        return tr("Line %1 is a head line longer than 255 bytes: the simulator stops reading craft there and would "
                  "never load \"%2\".")
            .arg(QString::number(conflict.Line), name);
    case ConflictReason::UnsoundName:
        // The name's rules say why in their own words.
        if (const auto why = VesselName::Refusal(conflict.Name, conflict.WithModule)) {
            return Shown(*why);
        }
        return tr("The name \"%1\" has blanks around it, which the file would not keep.").arg(name);
    case ConflictReason::NameNotInCodePage:
        return tr("The file is written in the Windows-1252 code page, which lacks a character of the name \"%1\".")
            .arg(name);
    case ConflictReason::UnsoundStatusText:
        return tr("The status of \"%1\" holds a line break or a control character.").arg(name);
    case ConflictReason::NameTakenByOtherClass:
        return conflict.Class ? tr("A craft of class %1 is already called \"%2\".").arg(Shown(*conflict.Class), name)
                              : tr("A craft of class %1 (no class given) is already called \"%1\".").arg(name);
    case ConflictReason::DuplicateCraft:
        return (conflict.ByRenaming ? tr("The file already holds a craft called \"%1\".")
                                    : tr("The file holds two craft called \"%1\"."))
            .arg(name);
    case ConflictReason::ModuleNameHeldByCraft: {
        // Slot 1 takes the first of the usual module names and any other slot takes the second, so
        // the sentence quotes the name that slot would carry.
        const QString module = QString::fromLatin1(ScenarioWriter::kUsualModuleNames.at(conflict.Slot == 1 ? 0 : 1));
        return (conflict.HeldByTheCraft ? tr("\"%1\" is the name of the module in slot %2, and of the craft itself.")
                                        : tr("\"%1\" is the name of the module in slot %2, yet a block of that name "
                                             "stands in the file unattached. Rename or remove it first."))
            .arg(module, QString::number(conflict.Slot));
    }
    case ConflictReason::CraftNotFound: return tr("The file holds no Vardun craft called \"%1\".").arg(name);
    case ConflictReason::UnsoundDate: return tr("The scenario's date is not a number.");
    case ConflictReason::PadTaken:
        // Placeholders fill in order: the pad number, the base from kBaseName, then the craft that
        // holds the pad.
        return tr("Pad %1 of %2 is held by \"%3\"; choose another pad, or the first free one.")
            .arg(QString::number(conflict.Pad), QString::fromLatin1(kBaseName), name);
    case ConflictReason::NoFreePad:
        return tr("Every pad of %1 is held by another craft; land the craft on a site of its own instead, by its "
                  "longitude and latitude.")
            .arg(QString::fromLatin1(kBaseName));
    case ConflictReason::SiteTooClose:
        return tr("The landing site is %1 m from \"%2\", and a landed craft needs more than 30 m clear of any other; "
                  "choose a site farther away.")
            .arg(QString::number(std::llround(conflict.Metres)), name);
    case ConflictReason::PositionForOtherStatus:
        // For this reason Name carries a status text rather than a craft name. When it equals the
        // first of VesselStatusTexts, the wording for a landed craft is chosen; any other status
        // gets the wording for an orbiting craft.
        return conflict.Name == VesselStatusTexts[0]
                   ? tr(
                       "The craft is landed, and an orbit's altitude is for an orbiting craft; choose the status "
                       "Orbiting with it.")
                   : tr(
                       "The craft is orbiting, and a pad, a site or a heading is for a landed craft; choose the "
                       "status Landed with it.");
    case ConflictReason::NoClearOrbitPoint:
        return tr("Other craft fly within 5 km of every point of the orbit; choose another altitude.");
    }
    // Reached only for a value outside the enumerators, and it gives an empty sentence.
    return {};
}

QString FailureText::Of(const StoreError& error)
{
    QString file = QDir::toNativeSeparators(error.File());
    const QString beside = QDir::toNativeSeparators(error.Beside());
    // Detail holds the underlying reason in words, and several sentences quote it after a colon.
    const QString& detail = error.Detail();
    switch (error.What()) {
    case StoreError::Reason::Unreadable: return tr("%1 cannot be read: %2").arg(file, detail);
    case StoreError::Reason::NotARegularFile: return tr("%1 is not a regular file").arg(file);
    case StoreError::Reason::TooLarge: return tr("%1 is larger than 16 MiB").arg(file);
    case StoreError::Reason::WideText:
        return tr("%1 is %2 text; the simulator reads 8-bit text only").arg(file, detail);
    case StoreError::Reason::KeptChanging:
        return tr("%1 kept changing for 5 seconds while it was read; nothing was done").arg(file);
    case StoreError::Reason::AlreadyExists: return tr("%1 already exists").arg(file);
    case StoreError::Reason::Vanished: return tr("%1 was deleted or moved since it was read").arg(file);
    case StoreError::Reason::ChangedOnDisk: return tr("%1 changed on disk since it was read").arg(file);
    case StoreError::Reason::ChangedWhileSaving: return tr("%1 changed while saving; nothing was written").arg(file);
    case StoreError::Reason::ReadOnly:
        // With no detail the sentence ends at "read-only", rather than ending on an empty colon.
        return detail.isEmpty() ? tr("%1 is read-only").arg(file) : tr("%1 is read-only: %2").arg(file, detail);
    case StoreError::Reason::NoRoomForBackup:
        return tr("%1 cannot be saved: the name is too long to keep a backup beside it").arg(file);
    case StoreError::Reason::NoRoomForLock:
        return tr("%1 cannot be saved: the name is too long to keep its lock beside it").arg(file);
    case StoreError::Reason::BackupIsLink:
        return tr("%1 cannot be saved: its backup %2 is a symbolic link, and a backup is never written through a "
                  "link; nothing was written")
            .arg(file, beside);
    case StoreError::Reason::BackupNotAFile:
        return tr("%1 cannot be saved: its backup %2 is not a regular file; nothing was written").arg(file, beside);
    case StoreError::Reason::BackupFailed:
        return tr("%1 cannot be saved: its previous version cannot be kept in %2: %3").arg(file, beside, detail);
    case StoreError::Reason::WriteFailed: return tr("%1 cannot be written: %2").arg(file, detail);
    case StoreError::Reason::HeldOpen:
        return tr("%1 cannot be saved now: another program has it open, and Windows does not let it be replaced "
                  "until that program closes it. The file is as it was; close it there and save again")
            .arg(file);
    case StoreError::Reason::Locked:
        return tr("%1 cannot be saved now: another save into it is under way (its lock is %2)").arg(file, beside);
    case StoreError::Reason::LockFailed:
        return tr("%1 cannot be saved: its lock %2 cannot be made: %3").arg(file, beside, detail);
    case StoreError::Reason::LockIsFolder: return tr("cannot lock %1: %2 is a folder").arg(file, beside);
    case StoreError::Reason::LockNotAFile: return tr("cannot lock %1: %2 is not a regular file").arg(file, beside);
    }
    // A reason outside the enumerators still names the file, so the notice is never blank.
    return file;
}
