#include "ui/form/ComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "scenario/ChoiceMatch.h"
#include "ui/form/OneLineValidator.h"
#include "ui/form/RuntimeError.h"

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    // QComboBox reacts to the end of an edit (Enter, focus leaving) by
    // choosing the row whose text matches the edit field exactly. Slots run
    // in the order they were connected, so these two, connected around
    // QComboBox's own, bracket it and let commit() decide instead.
    auto* edit = new QLineEdit(this);
    edit->setValidator(new OneLineValidator(edit));
    connect(edit, &QLineEdit::editingFinished, this, [this] { m_finishingEdit = true; });
    setLineEdit(edit);
    connect(edit, &QLineEdit::editingFinished, this, [this] {
        m_finishingEdit = false;
        commit();
    });

    // Completion is done here, by the same rule that commits typed text.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);

    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, &ComboBox::onTextEdited);
    connect(this, &QComboBox::activated, this, &ComboBox::onActivated);
}

void ComboBox::setRows(std::span<const std::string_view> rows, std::span<const std::string_view> words)
{
    clear();
    m_rows.assign(rows.begin(), rows.end());
    m_words.assign(words.begin(), words.end());
    for (const std::string_view row : rows) {
        addItem(QString::fromUtf8(row.data(), static_cast<qsizetype>(row.size())));
    }
    // QComboBox chooses the first row of a list that was empty; this takes
    // the choice back and empties the edit field.
    setCurrentIndex(-1);
    m_listIndex = -1;
}

std::int16_t ComboBox::listIndex() const
{
    return m_listIndex;
}

void ComboBox::setListIndex(std::int16_t index)
{
    if (index < -1 || index >= count()) {
        throw RuntimeError(RuntimeError::InvalidPropertyValue, "Invalid property value");
    }
    // Also puts the row's text back over typed text when the row stays the same.
    setCurrentIndex(index);
    m_listIndex = index;
    if (index != -1) {
        emit clicked();
    }
}

QString ComboBox::choiceText(std::int16_t index) const
{
    if (index == -1) {
        return currentText();
    }
    if (index < 0 || index >= count()) {
        throw RuntimeError(RuntimeError::InvalidArrayIndex, "Invalid property array index");
    }
    return itemText(index);
}

void ComboBox::commit()
{
    if (m_listIndex != -1) {
        return;
    }
    if (const auto row = namedRow(currentText())) {
        setListIndex(static_cast<std::int16_t>(*row));
    }
}

std::optional<std::size_t> ComboBox::namedRow(const QString& text) const
{
    const std::vector<std::string_view> rows(m_rows.begin(), m_rows.end());
    const std::vector<std::string_view> words(m_words.begin(), m_words.end());
    return MatchChoice(rows, words, text.toStdString());
}

void ComboBox::onActivated(int index)
{
    if (m_finishingEdit) {
        return;
    }
    m_listIndex = static_cast<std::int16_t>(index);
    emit clicked();
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_deleting = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Cut);
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::onTextEdited(const QString& text)
{
    m_listIndex = -1;
    // Completes only while the user adds to the text at its end, so that
    // deleting a completion does not bring it straight back.
    if (m_deleting || lineEdit()->cursorPosition() != text.size()) {
        return;
    }
    const auto row = namedRow(text);
    if (!row) {
        return;
    }
    // Only a row's own text can be completed inline: a row named by its short
    // word ("tank") keeps the word as typed until the text is committed.
    const QString full = itemText(static_cast<int>(*row));
    if (full.size() > text.size() && full.startsWith(text, Qt::CaseInsensitive)) {
        lineEdit()->setText(text + full.mid(text.size()));
        lineEdit()->setSelection(static_cast<int>(text.size()), static_cast<int>(full.size() - text.size()));
    }
}
