#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "tests/window/WindowView.h"
#include "ui/FindingsNotice.h"
#include "ui/form/ErrorTrap.h"
#include "ui/form/Notice.h"
#include "ui/frmMain.h"

class ComboBox;
class PictureBox;

// A shown, active main window with the error reporter swapped for a recorder,
// and the ways a person would act on it.
class WindowProbe {
public:
    WindowProbe();
    ~WindowProbe();
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    WindowView& Window() { return m_view; }
    // Sets the window's radiator flag as no click can: any non-zero value counts as on.
    void SetRadiator(std::int16_t value);
    const std::vector<int>& ReportedErrors() const { return m_errors; }
    // The messages of the reported errors, in the same order.
    const std::vector<std::string>& ReportedMessages() const { return m_errorMessages; }
    // What the window refused, asked, warned of, offered to try again and
    // told, in the words of its messages.
    const std::vector<std::string>& Refusals() const { return m_refusals; }
    const std::vector<std::string>& Questions() const { return m_questions; }
    const std::vector<std::string>& Warnings() const { return m_warnings; }
    const std::vector<std::string>& Retries() const { return m_retries; }
    const std::vector<std::string>& Informations() const { return m_informations; }
    // The notices of what the check finds in a file opened: their words at
    // the top, the findings about the craft, and the line about the others.
    const std::vector<std::string>& FindingsNotices() const { return m_findingsNotices; }
    // How the user answers the window's questions from now on; no at first.
    void AnswerQuestions(bool yes)
    {
        m_onQuestion = [yes](const std::string&) { return yes; };
    }
    // The same, deciding on each question as it comes, its text in hand.
    void OnQuestion(std::function<bool(const std::string& text)> answer) { m_onQuestion = std::move(answer); }
    // How the user answers an offer to try again: true for Retry; Cancel at first.
    void OnRetry(std::function<bool(const std::string& text)> answer) { m_onRetry = std::move(answer); }
    // The questions of several answers (Save or Discard, Rename or Add beside), in their words.
    const std::vector<std::string>& Decisions() const { return m_decisions; }
    // How the user answers them: the option's text, or nothing for Cancel; Cancel at first.
    void OnDecision(std::function<std::optional<std::string>(const std::string& text)> answer)
    {
        m_onDecision = std::move(answer);
    }

    // A control of the window by its name.
    template <typename Control>
    Control* Find(const char* name)
    {
        return m_window->findChild<Control*>(QString::fromLatin1(name));
    }

    // Opens the combo's list and clicks the row, as a person picks it.
    static void Pick(ComboBox* combo, int row);
    // Presses inside the gauge, then releases at gauge position x (may lie far outside).
    static void ReleaseOverGauge(PictureBox* gauge, float x, Qt::MouseButton button = Qt::LeftButton,
                                 Qt::KeyboardModifiers modifiers = {}, float y = 50.0F);
    static void Click(QWidget* widget);
    // The road of one request, made with the mouse: orbiting, hover, radiator
    // out, 37 % fuel, an external tank in slot 1 and the VIP module in slot 2.
    void MakeOneRequest();

    // What the control shows, read back from its painted pixels.
    static QImage Pixels(QWidget* widget);
    static QColor ColourAt(QWidget* widget, int x, int y);
    // Painted width of the fuel bar: green pixels along the gauge's middle row.
    static int BarWidth(PictureBox* gauge);

private:
    // The recorders are in place before the window exists, so that its
    // start-up reports to them too.
    std::vector<int> m_errors;
    std::vector<std::string> m_errorMessages;
    std::vector<std::string> m_refusals;
    std::vector<std::string> m_questions;
    std::vector<std::string> m_warnings;
    std::vector<std::string> m_retries;
    std::vector<std::string> m_informations;
    std::vector<std::string> m_findingsNotices;
    std::function<bool(const std::string&)> m_onQuestion = [](const std::string&) { return false; };
    std::function<bool(const std::string&)> m_onRetry = [](const std::string&) { return false; };
    std::vector<std::string> m_decisions;
    std::function<std::optional<std::string>(const std::string&)> m_onDecision = [](const std::string&) {
        return std::optional<std::string>();
    };
    ErrorTrap::Reporter m_previousReporter;
    Notice::Responder m_previousResponder;
    Notice::Decider m_previousDecider;
    FindingsNotice::Taker m_previousTaker;
    std::unique_ptr<frmMain> m_window;
    WindowView m_view;
};
