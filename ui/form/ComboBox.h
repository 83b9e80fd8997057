#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QComboBox>
#include <QString>

// A drop-down combo box with an edit field that knows its chosen row. Typing
// into the edit field leaves the box with no chosen row until the text is
// committed (Enter, the focus leaving, or Commit()): text that names a row
// (MatchChoice: its text or its short word, or the start of only one row's
// names, in any case) then chooses that row as a pick does; other text stays
// as typed, with no row chosen. While the user types, the row the text names
// is completed inline when its text starts with what was typed.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    // Editable, no insert on Enter, unsorted.
    explicit ComboBox(QWidget* parent = nullptr);

    // Replaces the rows, and the short words that name them too (in row order;
    // none when empty); afterwards no row is chosen and the edit field is empty.
    void setRows(std::span<const std::string_view> rows, std::span<const std::string_view> words = {});

    // The chosen row, or -1 when none is chosen.
    std::int16_t listIndex() const;

    // Chooses a row by program and emits Click, as a pick does. -1 clears the
    // choice and the edit field without a Click. Any other index outside the
    // rows throws RuntimeError(InvalidPropertyValue).
    void setListIndex(std::int16_t index);

    // The text of row `index`; for -1 the text the edit field shows. Any other
    // index outside the rows throws RuntimeError(InvalidArrayIndex).
    QString choiceText(std::int16_t index) const;

    // Chooses the row that typed text names, if any; see the class comment.
    void commit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A row was picked from the list, with the mouse or the keyboard, chosen
    // by committed text, or by setListIndex(); also when it was already the
    // chosen row.
    void clicked();

private:
    // The row `text` names by MatchChoice, if any.
    std::optional<std::size_t> namedRow(const QString& text) const;
    void onActivated(int index);
    void onTextEdited(const QString& text);

    std::vector<std::string> m_rows;
    std::vector<std::string> m_words;
    std::int16_t m_listIndex = -1;
    // Set while the edit field reports the end of an edit: QComboBox then
    // picks a row whose text matches exactly, and Commit() decides instead.
    bool m_finishingEdit = false;
    // The key that changed the text last deleted rather than typed.
    bool m_deleting = false;
};
