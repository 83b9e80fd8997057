#pragma once

#include <string>

#include <QString>
#include <QTextEdit>

class QMimeData;

// A text box of several lines: a vertical scroll bar always, no horizontal
// one, long lines wrap at word boundaries. utf8Text() gives back exactly what
// setUtf8Text() stored, CR LF line ends included, until the user changes the
// text; after that, and in copies to the clipboard, every line ends in CR LF.
// Tab moves the focus on. A line too wide for the box wraps with a hanging
// indent, so only real lines start at the left edge.
class MultiLineTextBox : public QTextEdit {
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    // UTF-8.
    std::string utf8Text() const;
    void setUtf8Text(const std::string& text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    // A paste or drop with no data, as when the clipboard's owner has gone
    // away, inserts nothing instead of reaching Qt's text control.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void IndentWrappedLines();

    // The document keeps each line break as a block boundary and forgets
    // which one it was; this is the text as stored and the document's text
    // that it became, to tell whether the user has changed it since.
    std::string m_stored;
    QString m_storedShown;
};
