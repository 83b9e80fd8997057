#include "ui/form/ErrorTrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "ui/form/Int16.h"
#include "ui/form/RuntimeError.h"

namespace {

struct Report {
    QString title;
    int code;
    std::string message;
};

// Swaps in a reporter that records instead of showing a dialog.
class ErrorTrapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.setWindowTitle(QStringLiteral("Scenario code generator"));
        m_previous = ErrorTrap::setReporter([this](const QString& title, const RuntimeError& error) {
            m_reports.push_back({title, error.code(), error.what()});
        });
    }

    void TearDown() override { ErrorTrap::setReporter(m_previous); }

    QWidget m_window;
    std::vector<Report> m_reports;
    ErrorTrap::Reporter m_previous;
};

TEST_F(ErrorTrapTest, AbandonsTheHandlerAtTheFailingStepAndReportsIt)
{
    std::vector<int> steps;
    ErrorTrap::run(&m_window, [&] {
        steps.push_back(1);
        steps.push_back(roundToInt16(40000.0));
        steps.push_back(3);
    });

    EXPECT_EQ(steps, std::vector<int>{1});
    ASSERT_EQ(m_reports.size(), 1U);
    EXPECT_EQ(m_reports[0].title, QStringLiteral("Scenario code generator"));
    EXPECT_EQ(m_reports[0].code, RuntimeError::Overflow);
    EXPECT_EQ(m_reports[0].message, "Overflow");

    // The program goes on: the next handler runs in full.
    ErrorTrap::run(&m_window, [&] { steps.push_back(4); });
    EXPECT_EQ(steps, (std::vector<int>{1, 4}));
    EXPECT_EQ(m_reports.size(), 1U);
}

// A title bar that names a file is no title for a message: the caption is.
TEST_F(ErrorTrapTest, ReportsUnderTheWindowsCaptionWhenItHasOne)
{
    m_window.setWindowTitle(QStringLiteral("moon.scn[*] \u2013 Scenario code generator"));
    m_window.setProperty("caption", QStringLiteral("Scenario code generator"));
    ErrorTrap::run(&m_window, [] { roundToInt16(40000.0); });
    ASSERT_EQ(m_reports.size(), 1U);
    EXPECT_EQ(m_reports[0].title, QStringLiteral("Scenario code generator"));
}

// Whatever else a handler throws is a fault of the program, yet the user
// sees it as any other run-time error and the program goes on.
TEST_F(ErrorTrapTest, AnyOtherExceptionIsReportedAsAnInternalError)
{
    std::vector<int> steps;
    ErrorTrap::run(&m_window, [&] {
        steps.push_back(1);
        throw std::logic_error("a bug");
    });
    ErrorTrap::run(&m_window, [] { throw std::bad_alloc(); });
    // Not even a std::exception.
    ErrorTrap::run(&m_window, [] { throw 42; });
    ErrorTrap::run(&m_window, [&] { steps.push_back(2); });

    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    ASSERT_EQ(m_reports.size(), 3U);
    for (const Report& report : m_reports) {
        EXPECT_EQ(report.title, QStringLiteral("Scenario code generator"));
        EXPECT_EQ(report.code, RuntimeError::InternalError);
    }
    EXPECT_EQ(m_reports[0].message, "Internal error: a bug");
    EXPECT_EQ(m_reports[1].message, "Internal error: std::bad_alloc");
    EXPECT_EQ(m_reports[2].message, "Internal error");
}

// The default reporter is a modal message box; it is closed as soon as it
// shows, after its text has been read.
TEST(ErrorTrapDefaultReporter, ShowsTheCodeAndMessageInAMessageBox)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vardun"));
    QString title;
    QString text;
    int attempts = 0;
    // Ends the polls with the test: one still due would reach its locals after they are gone.
    const QObject scope;
    std::function<void()> closeWhenShown = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        } else if (++attempts < 500) {
            QTimer::singleShot(10, &scope, closeWhenShown);
        }
    };
    QTimer::singleShot(0, &scope, closeWhenShown);

    ErrorTrap::run(&window, [] { throw RuntimeError(RuntimeError::InvalidPropertyValue, "Invalid property value"); });

    EXPECT_EQ(title, QStringLiteral("Vardun"));
    EXPECT_EQ(text, QStringLiteral("Run-time error '380':\n\nInvalid property value"));

    title.clear();
    attempts = 0;
    QTimer::singleShot(0, &scope, closeWhenShown);
    ErrorTrap::run(&window, [] { throw std::runtime_error("the disk caught fire"); });
    EXPECT_EQ(text, QStringLiteral("Run-time error '51':\n\nInternal error: the disk caught fire"));
}

}  // namespace
