#include "ui/form/NoticeLabel.h"

#include <algorithm>

#include <QTimer>

NoticeLabel::NoticeLabel(QWidget* parent, int least, int most)
    : QLabel(parent), m_least(least), m_most(most), m_timer(new QTimer(this))
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMargin(2);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void NoticeLabel::tell(const QString& text)
{
    setText(text);
    resize(width(), std::clamp(heightForWidth(width()), m_least, m_most));
    show();
    raise();
    // Something amiss in what was done takes a line of its own, and longer to read.
    m_timer->start(text.contains(QLatin1Char('\n')) ? kLongerMilliseconds : kMilliseconds);
}
