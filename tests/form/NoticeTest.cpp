// The message boxes behind Notice, as the user sees them: each is closed as
// soon as it shows, after its text and buttons have been read.

#include "ui/form/Notice.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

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
    // The zero-delay poll only runs once an event loop spins, which is the modal loop of the
    // Notice call made next. An Answerer must therefore be constructed before that call.
    explicit Answerer(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        QTimer::singleShot(0, &m_scope, [this] { Poll(); });
    }

    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;

private:
    // Polls every 10 ms for up to 500 attempts, about five seconds, then gives up and leaves any
    // later box for the user.
    void Poll()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            buttons = box->standardButtons();
            // Reading the box before the click matters, because the click closes it and ends the
            // Notice call.
            box->button(m_answer)->click();
        } else if (++m_attempts < 500) {
            QTimer::singleShot(10, &m_scope, [this] { Poll(); });
        }
    }

    QMessageBox::StandardButton m_answer;
    int m_attempts = 0;
    QObject m_scope;  // ends the polls with the answerer, whose members they reach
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

// The desktop's question before unsaved changes are set aside, titled with
// the window's caption even when its title names a file.
TEST(NoticeAskToSave, OffersSaveDiscardAndCancelUnderTheCaption)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("moon.scn[*] \u2013 Vardun"));
    window.setProperty("caption", QStringLiteral("Vardun"));
    // Each standard button maps to one Unsaved value, and a fresh Answerer per pass presses it.
    const std::pair<QMessageBox::StandardButton, Notice::Unsaved> answers[] = {
        {QMessageBox::Save, Notice::Unsaved::Save},
        {QMessageBox::Discard, Notice::Unsaved::Discard},
        {QMessageBox::Cancel, Notice::Unsaved::Cancel}};
    for (const auto& [button, expected] : answers) {
        const Answerer answer(button);
        EXPECT_EQ(Notice::askToSave(&window, QStringLiteral("Save the changes?")), expected);
        EXPECT_EQ(answer.title, QStringLiteral("Vardun"));
        EXPECT_EQ(answer.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    }
}

TEST(NoticeDecide, GivesTheOptionTakenOrNothingForCancel)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vardun"));
    std::vector<QStringList> offered;
    // The timer has no context object and runs inside the dialog's modal loop. The ASSERT returns
    // from the lambda early if no box is up. A negative `which` presses Cancel; otherwise it
    // presses the button at that position in the box.
    const auto press = [&offered](int which) {
        QTimer::singleShot(0, [&offered, which] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QStringList texts;
            for (QAbstractButton* button : box->buttons()) {
                texts << button->text();
            }
            offered.push_back(texts);
            (which < 0 ? box->button(QMessageBox::Cancel) : box->buttons().at(which))->click();
        });
    };
    const QStringList options{QStringLiteral("Rename"), QStringLiteral("Add beside")};
    press(-1);
    EXPECT_EQ(Notice::decide(&window, QStringLiteral("Rename?"), options), std::nullopt);
    ASSERT_EQ(offered.size(), 1U);
    // The button order in the box need not match `options`, so the position of "Add beside" is
    // looked up from the first dialog. decide still returns 1, its index in `options`.
    const int addBeside = static_cast<int>(offered.front().indexOf(QStringLiteral("Add beside")));
    ASSERT_GE(addBeside, 0);
    press(addBeside);
    EXPECT_EQ(Notice::decide(&window, QStringLiteral("Rename?"), options), std::optional<int>(1));
}

}  // namespace
