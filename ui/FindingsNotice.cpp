/*
 * Builds the dialog that reports what ScenarioCheck finds in a file just opened, sorting each
 * finding by whether CraftConcern ties it to the opened craft. The filter of what to show is kept
 * in QSettings under two keys. KeptFilter reads it whenever a notice is built or lines are asked
 * for. KeepChoices writes it back each time the notes box or a code row changes, and then Refresh
 * rebuilds every text from the findings and the filter. showAfterOpen goes on only when the filter
 * leaves something to show, and hands the notice to the taker set with setTaker, when there is
 * one, instead of running it.
 */
#include "ui/FindingsNotice.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QVBoxLayout>

#include "scenario/FindingCodes.h"
#include "scenario/FindingWords.h"
#include "scenario/ScenarioCheck.h"

namespace {

// Hidden codes are stored as the codes' words, the form KeptFilter looks up again on reading.
const QString kHiddenCodesKey = QStringLiteral("check/hiddenCodes");
const QString kShowNotesKey = QStringLiteral("check/showNotes");

// One taker for the whole program, kept in a function-local static so it exists at its first use;
// setTaker swaps it out.
FindingsNotice::Taker& CurrentTaker()
{
    static FindingsNotice::Taker taker;
    return taker;
}

// The same organisation and application names as ProgramSettings, so the check's choices sit
// beside the window's other remembered settings.
QSettings Settings()
{
    return QSettings(QStringLiteral("vardun-scenario"), QStringLiteral("vardun-scenario"));
}

// The user's choices of what to see, as the last notice left them.
FindingFilter KeptFilter()
{
    // A missing notes key reads as false, so notes stay hidden until the user asks for them.
    FindingFilter filter;
    const QSettings settings = Settings();
    filter.ShowNotes(settings.value(kShowNotesKey, false).toBool());
    // Each stored word is looked up among the known codes; a word that matches none is skipped
    // rather than failing the read.
    for (const QString& word : settings.value(kHiddenCodesKey).toStringList()) {
        if (const auto code = FindingCodes::Find(word.toStdString())) {
            filter.Ignore(*code);
        }
    }
    return filter;
}

// Given to FindingWords::Message as its translator, so its patterns are translated under the
// "FindingWords" context.
std::string Translated(const char* pattern)
{
    return QCoreApplication::translate("FindingWords", pattern).toStdString();
}

// The title is the top-level window's "caption" property when it has one, else that window's
// title; a null parent gives an empty title.
QString Caption(QWidget* window)
{
    if (window == nullptr) {
        return {};
    }
    const QVariant caption = window->window()->property("caption");
    return caption.isValid() ? caption.toString() : window->window()->windowTitle();
}

// Both finding lists are read-only plain text that wraps at the widget's width; the object name
// lets tests find each list.
QPlainTextEdit* FindingList(QWidget* parent, const char* name)
{
    auto* list = new QPlainTextEdit(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return list;
}

}  // namespace

// Handing back the previous taker lets a test put it back when done.
FindingsNotice::Taker FindingsNotice::setTaker(Taker taker)
{
    return std::exchange(CurrentTaker(), std::move(taker));
}

void FindingsNotice::showAfterOpen(QWidget* window, const QString& file, std::string_view text,
                                   const std::string& craft)
{
    // The check runs and the notice is built before anything is known about what will show;
    // hasAnything then applies the kept filter.
    FindingsNotice notice(window, file, craft, ScenarioCheck::Check(text), CraftConcern::Of(text, craft));
    if (!notice.hasAnything()) {
        return;
    }
    // With a taker set, the notice goes to it and exec is never called, so no modal loop runs.
    if (const Taker& taker = CurrentTaker()) {
        taker(notice);
        return;
    }
    notice.exec();
}

// The same selection as the dialog's craft list, made without a dialog: findings that concern the
// craft and pass the kept filter, joined by newlines.
QString FindingsNotice::linesAbout(std::string_view text, const std::string& craft)
{
    const CraftConcern concern = CraftConcern::Of(text, craft);
    const FindingFilter filter = KeptFilter();
    QStringList lines;
    for (const ScenarioFinding& finding : ScenarioCheck::Check(text)) {
        if (concern.Concerns(finding) && filter.Shows(finding)) {
            lines << lineOf(finding);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString FindingsNotice::lineOf(const ScenarioFinding& finding)
{
    QString level;
    switch (finding.Level) {
    case ScenarioFinding::Severity::Error: level = tr("error"); break;
    case ScenarioFinding::Severity::Warning: level = tr("warning"); break;
    case ScenarioFinding::Severity::Note: level = tr("note"); break;
    }
    const QString message = QString::fromStdString(FindingWords::Message(finding, Translated));
    return finding.Line == 0 ? tr("%1: %2").arg(level, message)
                             : tr("Line %1: %2: %3").arg(finding.Line).arg(level, message);
}

FindingsNotice::FindingsNotice(QWidget* parent, const QString& file, const std::string& craft,
                               std::vector<ScenarioFinding> findings, const CraftConcern& concern)
    : QDialog(parent)
    , m_file(file)
    , m_craft(QString::fromStdString(craft))
    , m_findings(std::move(findings))
    , m_filter(KeptFilter())
{
    setObjectName(QStringLiteral("FindingsNotice"));
    setWindowTitle(Caption(parent));
    // Wide enough that a finding, a long sentence, wraps to two or three lines.
    setMinimumWidth(fontMetrics().averageCharWidth() * 90);
    // One flag per finding, index for index with m_findings, which Refresh relies on when it reads
    // both with one position.
    for (const ScenarioFinding& finding : m_findings) {
        m_aboutCraft.push_back(concern.Concerns(finding));
    }

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    m_craftList = FindingList(this, "craftFindings");
    m_others = new QLabel(this);
    m_others->setObjectName(QStringLiteral("othersLine"));
    m_detailsButton = new QPushButton(tr("&Details..."), this);
    m_detailsButton->setObjectName(QStringLiteral("details"));
    m_detailsButton->setCheckable(true);

    m_details = new QWidget(this);
    m_otherList = FindingList(m_details, "otherFindings");
    m_showNotes = new QCheckBox(tr("Show &notes: what is worth knowing and harms nothing"), m_details);
    m_showNotes->setObjectName(QStringLiteral("showNotes"));
    m_showNotes->setChecked(m_filter.ShowsNotes());
    auto* codesLabel = new QLabel(tr("Show the findings of these &codes:"), m_details);
    m_codes = new QListWidget(m_details);
    m_codes->setObjectName(QStringLiteral("codes"));
    codesLabel->setBuddy(m_codes);
    // Rows follow the order of FindingCodes::All; a code with no finding in this file gets no row,
    // and KeepChoices keeps its earlier choice.
    for (const FindingCodeInfo& info : FindingCodes::All()) {
        const bool present = std::any_of(m_findings.begin(), m_findings.end(),
                                         [&info](const ScenarioFinding& finding) { return finding.Code == info.Code; });
        if (!present) {
            continue;
        }
        const QString word = QString::fromUtf8(info.Word.data(), static_cast<qsizetype>(info.Word.size()));
        auto* row = new QListWidgetItem(
            tr("%1 (%2): %3")
                .arg(word, QString::fromUtf8(FindingCodes::SeverityWord(info.Level).data()),
                     QString::fromUtf8(info.Meaning.data(), static_cast<qsizetype>(info.Meaning.size()))),
            m_codes);
        // The row's data is the code's word, which KeepChoices matches against each known code to
        // read the box back.
        row->setData(Qt::UserRole, word);
        row->setToolTip(row->text());
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(m_filter.Ignores(info.Code) ? Qt::Unchecked : Qt::Checked);
    }

    // As tall as its rows, which are few.
    m_codes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One row's height times the row count, at least one, plus the frame on both sides; e.g. rows
    // of 18 pixels, three codes and a frame of 1 give 18 * 3 + 2 = 56.
    m_codes->setFixedHeight(m_codes->sizeHintForRow(0) * std::max(m_codes->count(), 1) + 2 * m_codes->frameWidth());

    auto* detailsLayout = new QVBoxLayout(m_details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addWidget(m_otherList);
    detailsLayout->addWidget(m_showNotes);
    detailsLayout->addWidget(codesLabel);
    detailsLayout->addWidget(m_codes);
    // The details start hidden; ToggleDetails shows them while the button is checked.
    m_details->hide();

    auto* othersRow = new QHBoxLayout;
    othersRow->addWidget(m_others, 1);
    othersRow->addWidget(m_detailsButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_craftList);
    layout->addLayout(othersRow);
    layout->addWidget(m_details);
    layout->addWidget(buttons);

    // The connections come after the boxes are set, so setting the notes box and the rows' check
    // states above does not call KeepChoices or rewrite the settings.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_detailsButton, &QPushButton::toggled, this, &FindingsNotice::ToggleDetails);
    connect(m_showNotes, &QCheckBox::toggled, this, &FindingsNotice::KeepChoices);
    connect(m_codes, &QListWidget::itemChanged, this, &FindingsNotice::KeepChoices);
    // Fills every text for the first time.
    Refresh();
}

// True when any finding passes the filter, whether it is about the craft or not; the craft split
// plays no part here.
bool FindingsNotice::hasAnything() const
{
    return std::any_of(m_findings.begin(), m_findings.end(),
                       [this](const ScenarioFinding& finding) { return m_filter.Shows(finding); });
}

QString FindingsNotice::summary() const
{
    return m_summary->text();
}

QString FindingsNotice::craftFindings() const
{
    return m_craftList->toPlainText();
}

QString FindingsNotice::othersLine() const
{
    return m_others->text();
}

QString FindingsNotice::otherFindings() const
{
    return m_otherList->toPlainText();
}

void FindingsNotice::Refresh()
{
    QStringList craftLines;
    QStringList otherLines;
    // Each finding the filter shows goes to the craft list or the other list by its m_aboutCraft
    // flag.
    for (std::size_t at = 0; at < m_findings.size(); ++at) {
        if (m_filter.Shows(m_findings[at])) {
            (m_aboutCraft[at] ? craftLines : otherLines) << lineOf(m_findings[at]);
        }
    }
    // The summary is worded by how many lines concern the craft: none, one, or more. In this
    // message %1 is the craft and %2 the file; in the other two it is the reverse, and each
    // translation must follow its own message.
    if (craftLines.isEmpty()) {
        m_summary->setText(
            tr("The check finds nothing to show about %1 in %2. The craft opens all the same.").arg(m_craft, m_file));
    } else if (craftLines.size() == 1) {
        m_summary->setText(
            tr("The simulator will read %1 otherwise than it seems to say for %2, in one place. The craft opens "
               "all the same.")
                .arg(m_file, m_craft));
    } else {
        // The count is the third argument, so it fills %3 after the file and the craft fill %1 and
        // %2; e.g. three craft lines give "in 3 places".
        m_summary->setText(
            tr("The simulator will read %1 otherwise than it seems to say for %2, in %3 places. The craft opens all "
               "the same.")
                .arg(m_file, m_craft)
                .arg(craftLines.size()));
    }
    m_craftList->setPlainText(craftLines.join(QLatin1Char('\n')));
    // An empty craft list is hidden, so the summary stands alone.
    m_craftList->setVisible(!craftLines.isEmpty());
    // The others line is cleared, not hidden, when no other finding passes; a single finding gets
    // its own singular message.
    if (otherLines.isEmpty()) {
        m_others->clear();
    } else if (otherLines.size() == 1) {
        m_others->setText(tr("1 finding about other craft in this file"));
    } else {
        m_others->setText(tr("%1 findings about other craft in this file").arg(otherLines.size()));
    }
    m_otherList->setPlainText(otherLines.join(QLatin1Char('\n')));
    // The other list sits inside the details, so it shows only while they are open and it holds
    // something.
    m_otherList->setVisible(!otherLines.isEmpty());
}

void FindingsNotice::ToggleDetails()
{
    // The button's checked state is the only record of whether the details are open; adjustSize
    // lets the dialog grow and shrink with them.
    const bool open = m_detailsButton->isChecked();
    m_details->setVisible(open);
    m_detailsButton->setText(open ? tr("Hide &details") : tr("&Details..."));
    adjustSize();
}

// The boxes' choices become the filter, for this notice and the next.
void FindingsNotice::KeepChoices()
{
    // A fresh filter is built from the boxes, and m_filter is consulted only for codes that have
    // no row.
    FindingFilter filter;
    filter.ShowNotes(m_showNotes->isChecked());
    QStringList hidden;
    // Codes this file has none of stay as they were chosen before.
    for (const FindingCodeInfo& info : FindingCodes::All()) {
        const QString word = QString::fromUtf8(info.Word.data(), static_cast<qsizetype>(info.Word.size()));
        // Starts from the previous choice, which a row with the same word overrides; a code hidden
        // before that has no row here stays hidden.
        bool ignored = m_filter.Ignores(info.Code);
        for (int row = 0; row < m_codes->count(); ++row) {
            if (m_codes->item(row)->data(Qt::UserRole).toString() == word) {
                ignored = m_codes->item(row)->checkState() == Qt::Unchecked;
            }
        }
        // Hidden codes are stored as their words, the form KeptFilter reads back.
        if (ignored) {
            filter.Ignore(info.Code);
            hidden << word;
        }
    }
    // The new filter takes effect here and is written to the settings before Refresh, so
    // linesAbout and the next notice built see it too.
    m_filter = filter;
    QSettings settings = Settings();
    settings.setValue(kShowNotesKey, m_filter.ShowsNotes());
    settings.setValue(kHiddenCodesKey, hidden);
    Refresh();
}
