/*
 * Builds a complete new scenario file for one craft. The setup is first checked by RecordCheck and
 * the date must be finite. A fixed skeleton holds the description, the environment and the focus
 * sections and an empty ship list. ScenarioFile::Save is run against that skeleton, and
 * ScenarioFile::Join merges the saved craft blocks back into it.
 */
#include "scenario/NewScenario.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "scenario/RecordCheck.h"
#include "scenario/ScenarioFile.h"
#include "scenario/VesselName.h"

namespace {

// Writes the date in fixed notation with exactly four decimals, so 60000.5 becomes "60000.5000";
// the returned text ends at the pointer that to_chars gives back.
std::string FormatMjd(double mjd)
{
    // Room for the largest double in fixed notation.
    std::array<char, 400> figures{};
    const auto result = std::to_chars(figures.data(), figures.data() + figures.size(), mjd, std::chars_format::fixed,
                                      4);
    return {figures.data(), result.ptr};
}

}  // namespace

namespace NewScenario {

std::variant<std::string, ScenarioConflict> Text(const VesselSetup& setup, double modifiedJulianDate)
{
    if (auto conflict = RecordCheck::Refusal(setup)) {
        return std::move(*conflict);
    }
    const std::string name(VesselName::Effective(setup.VesselName));
    if (!std::isfinite(modifiedJulianDate)) {
        return ScenarioConflict{.Reason = ConflictReason::UnsoundDate, .Name = name};
    }
    const std::string skeleton = "BEGIN_DESC\r\n"
                                 "The Vardun craft " + name + " and its payload modules.\r\n"
                                 "END_DESC\r\n"
                                 "BEGIN_ENVIRONMENT\r\n"
                                 "  System Sol\r\n"
                                 "  Date MJD " + FormatMjd(modifiedJulianDate) + "\r\n"
                                 "END_ENVIRONMENT\r\n"
                                 "BEGIN_FOCUS\r\n"
                                 "  Ship " + name + "\r\n"
                                 "END_FOCUS\r\n"
                                 "BEGIN_SHIPS\r\n"
                                 "END_SHIPS\r\n";
    // The same skeleton string goes to Save and then to Join, so the craft's blocks are placed
    // into exactly the text they were saved against.
    auto saved = ScenarioFile::Save(skeleton, setup);
    if (auto* conflict = std::get_if<ScenarioConflict>(&saved)) {
        return std::move(*conflict);
    }
    return ScenarioFile::Join(skeleton, std::get<SavedCraft>(saved));
}

double ModifiedJulianDate(std::int64_t unixSeconds)
{
    // Example: 86400 s after the Unix epoch gives 86400 / 86400 + 40587 = 40588.
    constexpr double kSecondsPerDay = 86400.0;
    constexpr double kUnixEpochMjd = 40587.0;  // 1970-01-01
    return static_cast<double>(unixSeconds) / kSecondsPerDay + kUnixEpochMjd;
}

}  // namespace NewScenario
