#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QDialog>
#include <QString>

#include "scenario/CraftConcern.h"
#include "scenario/FindingFilter.h"
#include "scenario/ScenarioFinding.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// What the check finds in a scenario file, as the window shows it: the
// findings about the user's craft (its blocks, its modules, its pad, its
// channels; CraftConcern) in full, and those about other craft in one line
// with a Details button. Under Details, beside those findings, the user picks
// what to see, as check's --notes and --ignore do: a "Show notes" box, and
// each code the file's findings have, checked while shown. The choices are
// kept for the next file.
class FindingsNotice : public QDialog {
    Q_OBJECT

public:
    // Takes a notice instead of running it, as tests do; returns the previous
    // taker; an empty one brings back the dialog.
    using Taker = std::function<void(FindingsNotice& notice)>;
    static Taker setTaker(Taker taker);

    // After `craft` was opened from `text`, the bytes of `file`: the findings
    // the user's choices show, if there are any.
    static void showAfterOpen(QWidget* window, const QString& file, std::string_view text, const std::string& craft);

    // The findings of `text` about `craft` that the user's choices show, one
    // a line, for the details of a question; empty for none.
    static QString linesAbout(std::string_view text, const std::string& craft);

    FindingsNotice(QWidget* parent, const QString& file, const std::string& craft,
                   std::vector<ScenarioFinding> findings, const CraftConcern& concern);

    // Whether the user's choices leave anything to show.
    bool hasAnything() const;
    // The words at the top, the findings about the craft, the line about the
    // others, and what Details lists of them; as shown now.
    QString summary() const;
    QString craftFindings() const;
    QString othersLine() const;
    QString otherFindings() const;

    // A finding in the window's words: "Line 12: warning: ...".
    static QString lineOf(const ScenarioFinding& finding);

    QPushButton* detailsButton() const { return m_detailsButton; }
    QCheckBox* showNotesBox() const { return m_showNotes; }
    // One checkable row for each code, its word as the row's data.
    QListWidget* codeList() const { return m_codes; }

private:
    void Refresh();
    void ToggleDetails();
    void KeepChoices();

    QString m_file;
    QString m_craft;
    std::vector<ScenarioFinding> m_findings;
    std::vector<bool> m_aboutCraft;  // for each finding
    FindingFilter m_filter;
    QLabel* m_summary = nullptr;
    QPlainTextEdit* m_craftList = nullptr;
    QLabel* m_others = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QWidget* m_details = nullptr;
    QPlainTextEdit* m_otherList = nullptr;
    QCheckBox* m_showNotes = nullptr;
    QListWidget* m_codes = nullptr;
};
