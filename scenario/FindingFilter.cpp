/*
 * Ignore wins over Only, Only wins over severity, and notes show only when asked for or named.
 */
#include "scenario/FindingFilter.h"

bool FindingFilter::Shows(const ScenarioFinding& finding) const
{
    const std::size_t code = Index(finding.Code);
    if (m_ignored.test(code)) {
        return false;
    }
    if (m_only.any()) {
        return m_only.test(code);
    }
    return m_notes || finding.Level != ScenarioFinding::Severity::Note;
}
