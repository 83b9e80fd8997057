#include "ui/form/ErrorTrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "ui/form/Int16.h"
#include "ui/form/RuntimeError.h"

namespace {

struct RoundCase {
    const char* name;
    double value;
    std::optional<std::int16_t> expected; // none: Overflow
};

class RoundToInt16Test : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt16Test, RoundsHalfToEvenOrOverflows)
{
    const RoundCase& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(RoundToInt16(c.value), *c.expected);
        return;
    }
    try {
        RoundToInt16(c.value);
        FAIL() << "no overflow for " << c.value;
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Code(), RuntimeError::Overflow);
        EXPECT_STREQ(error.what(), "Overflow");
    }
}

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Values, RoundToInt16Test,
    ::testing::Values(
        RoundCase{"Down", 37.4, 37},
        RoundCase{"HalfUpToEven", 37.5, 38},
        RoundCase{"HalfDownToEven", 38.5, 38},
        RoundCase{"MinusHalfToZero", -0.5, 0},
        RoundCase{"MinusOneAndAHalf", -1.5, -2},
        RoundCase{"Negative", -12.6, -13},
        RoundCase{"SinglePrecision", static_cast<double>(37.4F), 37},
        RoundCase{"JustBelowHalf", 0.49999999999999994, 0},
        RoundCase{"Largest", 32767.4, 32767},
        RoundCase{"AboveLargest", 32767.5, std::nullopt},
        RoundCase{"SmallestByRounding", -32768.5, -32768},
        RoundCase{"BelowSmallest", -32768.6, std::nullopt},
        RoundCase{"FarBelowSmallest", -32769.0, std::nullopt},
        RoundCase{"Huge", 1e300, std::nullopt},
        RoundCase{"Infinity", Infinity, std::nullopt},
        RoundCase{"MinusInfinity", -Infinity, std::nullopt},
        RoundCase{"NaN", Nan, std::nullopt}),
    [](const ::testing::TestParamInfo<RoundCase>& test) { return std::string(test.param.name); });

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
        m_previous = ErrorTrap::SetReporter([this](const QString& title, const RuntimeError& error) {
            m_reports.push_back({title, error.Code(), error.what()});
        });
    }

    void TearDown() override { ErrorTrap::SetReporter(m_previous); }

    QWidget m_window;
    std::vector<Report> m_reports;
    ErrorTrap::Reporter m_previous;
};

TEST_F(ErrorTrapTest, AbandonsTheHandlerAtTheFailingStepAndReportsIt)
{
    std::vector<int> steps;
    ErrorTrap::Run(&m_window, [&] {
        steps.push_back(1);
        steps.push_back(RoundToInt16(40000.0));
        steps.push_back(3);
    });

    EXPECT_EQ(steps, std::vector<int>{1});
    ASSERT_EQ(m_reports.size(), 1U);
    EXPECT_EQ(m_reports[0].title, QStringLiteral("Scenario code generator"));
    EXPECT_EQ(m_reports[0].code, RuntimeError::Overflow);
    EXPECT_EQ(m_reports[0].message, "Overflow");

    // The program goes on: the next handler runs in full.
    ErrorTrap::Run(&m_window, [&] { steps.push_back(4); });
    EXPECT_EQ(steps, (std::vector<int>{1, 4}));
    EXPECT_EQ(m_reports.size(), 1U);
}

TEST_F(ErrorTrapTest, OtherExceptionsAreNotTrapped)
{
    EXPECT_THROW(ErrorTrap::Run(&m_window, [] { throw std::logic_error("a bug"); }), std::logic_error);
    EXPECT_TRUE(m_reports.empty());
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
    std::function<void()> closeWhenShown = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        } else if (++attempts < 500) {
            QTimer::singleShot(10, closeWhenShown);
        }
    };
    QTimer::singleShot(0, closeWhenShown);

    ErrorTrap::Run(&window, [] {
        throw RuntimeError(RuntimeError::InvalidPropertyValue, "Invalid property value");
    });

    EXPECT_EQ(title, QStringLiteral("Vardun"));
    EXPECT_EQ(text, QStringLiteral("Run-time error '380':\n\nInvalid property value"));
}

} // namespace
