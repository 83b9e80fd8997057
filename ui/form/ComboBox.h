#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include <QComboBox>
#include <QString>

// A drop-down combo box with an edit field that knows its chosen row. Typing
// into the edit field leaves the box with no chosen row until a row is picked
// again; typed text never picks a row, not even the exact text of one.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    // Editable, no completion, no insert on Enter, unsorted.
    explicit ComboBox(QWidget* parent = nullptr);

    // Replaces the rows; afterwards no row is chosen and the edit field is empty.
    void SetRows(std::span<const std::string_view> rows);

    // The chosen row, or -1 when none is chosen.
    std::int16_t ListIndex() const;

    // Chooses a row by program and emits Click, as a pick does. -1 clears the
    // choice and the edit field without a Click. Any other index outside the
    // rows throws RuntimeError(InvalidPropertyValue).
    void SetListIndex(std::int16_t index);

    // The text of row `index`; for -1 the text the edit field shows. Any other
    // index outside the rows throws RuntimeError(InvalidArrayIndex).
    QString ItemText(std::int16_t index) const;

signals:
    // A row was picked from the list, with the mouse or the keyboard, or by
    // SetListIndex; also when it was already the chosen row. Never for typed
    // text.
    void Click();

private:
    void OnActivated(int index);

    std::int16_t m_listIndex = -1;
    // Set while the edit field reports the end of an edit: QComboBox then
    // picks a row whose text matches what was typed, which is no pick here.
    bool m_finishingEdit = false;
};
