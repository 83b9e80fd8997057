#include "ui/form/MultiLineTextBox.h"

#include <QMimeData>
#include <QTextBlockFormat>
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

// How far a wrapped line's continuation is set in, in average characters.
constexpr int kHangingIndentChars = 4;

}  // namespace

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Plain text only: a paste or drop of formatted text keeps its words, not its looks.
    setAcceptRichText(false);
    // A word wider than the box breaks anywhere: with no horizontal scroll bar
    // it could not be seen otherwise.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
}

void MultiLineTextBox::IndentWrappedLines()
{
    const qreal indent = kHangingIndentChars * fontMetrics().averageCharWidth();
    QTextBlockFormat hanging;
    hanging.setLeftMargin(indent);
    hanging.setTextIndent(-indent);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    // Lines the user starts later inherit the format of the line they split.
    all.mergeBlockFormat(hanging);
}

std::string MultiLineTextBox::utf8Text() const
{
    const QString shown = document()->toRawText();
    if (shown == m_storedShown) {
        return m_stored;
    }
    return WithCrLf(shown).toStdString();
}

void MultiLineTextBox::setUtf8Text(const std::string& text)
{
    setPlainText(QString::fromStdString(text));
    IndentWrappedLines();
    m_stored = text;
    m_storedShown = document()->toRawText();
}

QMimeData* MultiLineTextBox::createMimeDataFromSelection() const
{
    auto* copied = new QMimeData;
    copied->setText(WithCrLf(textCursor().selectedText()));
    return copied;
}

bool MultiLineTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    // A dropped file is for the window to open, not a link to insert here.
    return source != nullptr && !source->hasUrls() && QTextEdit::canInsertFromMimeData(source);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source)
{
    if (source == nullptr || !source->hasText()) {
        return;
    }
    QTextEdit::insertFromMimeData(source);
}
