// The message boxes behind Notice, as the user sees them: each is closed as
// soon as it shows, after its text and buttons have been read.

#include "ui/form/Notice.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

struct Shown {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Reads the next message box to show, then presses `answer` in it.
class Answerer {
public:
    explicit Answerer(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        QTimer::singleShot(0, [this] { Poll(); });
    }

    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;

private:
    void Poll()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            buttons = box->standardButtons();
            box->button(m_answer)->click();
        } else if (++m_attempts < 500) {
            QTimer::singleShot(10, [this] { Poll(); });
        }
    }

    QMessageBox::StandardButton m_answer;
    int m_attempts = 0;
};

TEST(NoticeRetry, OffersRetryAndCancel)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vardun"));
    {
        const Answerer retry(QMessageBox::Retry);
        EXPECT_TRUE(Notice::retry(&window, QStringLiteral("Another save is under way.")));
        EXPECT_EQ(retry.title, QStringLiteral("Vardun"));
        EXPECT_EQ(retry.text, QStringLiteral("Another save is under way."));
        EXPECT_EQ(retry.buttons, QMessageBox::Retry | QMessageBox::Cancel);
    }
    const Answerer cancel(QMessageBox::Cancel);
    EXPECT_FALSE(Notice::retry(&window, QStringLiteral("Another save is under way.")));
    EXPECT_EQ(cancel.buttons, QMessageBox::Retry | QMessageBox::Cancel);
}

TEST(NoticeWarn, ShowsTheTextWithOneButton)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vardun"));
    const Answerer ok(QMessageBox::Ok);
    Notice::warn(&window, QStringLiteral("The craft is saved, but..."));
    EXPECT_EQ(ok.title, QStringLiteral("Vardun"));
    EXPECT_EQ(ok.text, QStringLiteral("The craft is saved, but..."));
    EXPECT_EQ(ok.buttons, QMessageBox::Ok);
}

}  // namespace
