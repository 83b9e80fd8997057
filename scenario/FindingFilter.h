#pragma once

#include <bitset>

#include "scenario/FindingCodes.h"

// Which findings to show: the command line's --only, --ignore and --notes,
// and the same choices in the window. By default every error and warning,
// and no note.
class FindingFilter {
public:
    // Show only findings of the codes named so; none named: every code. A
    // note named so is shown without ShowNotes: the user asked for it.
    void Only(FindingCode code) { m_only.set(Index(code)); }
    void Ignore(FindingCode code) { m_ignored.set(Index(code)); }
    void ShowNotes(bool show) { m_notes = show; }

    bool Ignores(FindingCode code) const { return m_ignored.test(Index(code)); }
    bool ShowsNotes() const { return m_notes; }

    bool Shows(const ScenarioFinding& finding) const;

private:
    static constexpr std::size_t kCodes = static_cast<std::size_t>(FindingCode::NoClass) + 1;

    static std::size_t Index(FindingCode code) { return static_cast<std::size_t>(code); }

    std::bitset<kCodes> m_only;
    std::bitset<kCodes> m_ignored;
    bool m_notes = false;
};
