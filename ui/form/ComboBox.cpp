#include "ui/form/ComboBox.h"

#include <QLineEdit>

#include "ui/form/RuntimeError.h"

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // QComboBox reacts to the end of an edit (Enter, focus leaving) by
    // choosing the row whose text matches the edit field and reporting it as
    // activated. Slots run in the order they were connected, so these two,
    // connected around QComboBox's own, bracket it and mark that activation
    // as not being a pick.
    auto* edit = new QLineEdit(this);
    connect(edit, &QLineEdit::editingFinished, this, [this] { m_finishingEdit = true; });
    setLineEdit(edit);
    connect(edit, &QLineEdit::editingFinished, this, [this] { m_finishingEdit = false; });

    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);

    connect(edit, &QLineEdit::textEdited, this, [this] { m_listIndex = -1; });
    connect(this, &QComboBox::activated, this, &ComboBox::OnActivated);
}

void ComboBox::SetRows(std::span<const std::string_view> rows)
{
    clear();
    for (const std::string_view row : rows) {
        addItem(QString::fromUtf8(row.data(), static_cast<qsizetype>(row.size())));
    }
    // QComboBox chooses the first row of a list that was empty; this takes
    // the choice back and empties the edit field.
    setCurrentIndex(-1);
    m_listIndex = -1;
}

std::int16_t ComboBox::ListIndex() const
{
    return m_listIndex;
}

void ComboBox::SetListIndex(std::int16_t index)
{
    if (index < -1 || index >= count()) {
        throw RuntimeError(RuntimeError::InvalidPropertyValue, "Invalid property value");
    }
    // Also puts the row's text back over typed text when the row stays the same.
    setCurrentIndex(index);
    m_listIndex = index;
    if (index != -1) {
        emit Click();
    }
}

QString ComboBox::ItemText(std::int16_t index) const
{
    if (index == -1) {
        return currentText();
    }
    if (index < 0 || index >= count()) {
        throw RuntimeError(RuntimeError::InvalidArrayIndex, "Invalid property array index");
    }
    return itemText(index);
}

void ComboBox::OnActivated(int index)
{
    if (m_finishingEdit) {
        return;
    }
    m_listIndex = static_cast<std::int16_t>(index);
    emit Click();
}
