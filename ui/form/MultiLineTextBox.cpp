#include "ui/form/MultiLineTextBox.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {

// The document's own text, where a paragraph separator ends each line and a
// line separator (Shift+Enter) breaks one, with CR LF for both.
QString WithCrLf(const QString& raw)
{
    QString text;
    text.reserve(raw.size() + raw.size() / 16);
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            text += QStringLiteral("\r\n");
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

MultiLineTextBox::MultiLineTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word wider than the box breaks anywhere: with no horizontal scroll bar
    // it could not be seen otherwise.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
}

std::string MultiLineTextBox::Text() const
{
    const QString shown = document()->toRawText();
    if (shown == m_storedShown) {
        return m_stored;
    }
    return WithCrLf(shown).toStdString();
}

void MultiLineTextBox::SetText(const std::string& text)
{
    setPlainText(QString::fromStdString(text));
    m_stored = text;
    m_storedShown = document()->toRawText();
}

QMimeData* MultiLineTextBox::createMimeDataFromSelection() const
{
    auto* copied = new QMimeData;
    copied->setText(WithCrLf(textCursor().selectedText()));
    return copied;
}
