#pragma once

#include <QObject>

// Ends the event loop right after the first top-level window has painted its
// first frame, then prints what the start-up cost: the moment of that frame
// and of main's entry (microseconds of the system clock, so that the caller
// can measure from the moment it started the process), the peak resident
// memory, and which platform theme plugin, if any, was loaded.
class FirstFrameProbe : public QObject {
    Q_OBJECT

public:
    // Installs itself on the application; construct it before any window
    // exists, right after the application object.
    explicit FirstFrameProbe(long long mainEntryMicros);

    // Runs the event loop until the first frame, then prints the report.
    int Run();

    static long long NowMicros();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    long long m_mainEntryMicros;
    bool m_painted = false;
    long long m_firstFrameMicros = 0;
};
