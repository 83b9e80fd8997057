#pragma once

#include <QLabel>
#include <QString>

class QTimer;

// A short notice over the window: it shows its text for a while, and longer
// when the text runs to more than one line, then goes by itself. It takes
// neither the focus nor clicks, which go to whatever lies below it.
class NoticeLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr int kMilliseconds = 6000;
    static constexpr int kLongerMilliseconds = 15000;

    // Its height grows with its text, from `least` pixels to `most`.
    NoticeLabel(QWidget* parent, int least, int most);

    // Shows `text` over the window until its time is up, or the next notice.
    void tell(const QString& text);

private:
    int m_least;
    int m_most;
    QTimer* m_timer;
};
