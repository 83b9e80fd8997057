#include "scenario/CraftPlaces.h"

#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>

#include "scenario/CircularOrbit.h"
#include "scenario/ScenarioLines.h"
#include "scenario/StartPosition.h"

namespace {

using namespace std::string_view_literals;
using CircularOrbit::kMoonRadius;

constexpr double kBaseLongitude = -33.4375;  // degrees east
constexpr double kBaseLatitude = 41.125;     // degrees north

// Each pad's offset from the base's centre, (x, z) in metres: x to the
// south, z to the east.
constexpr std::array<std::array<double, 2>, kPadCount> kPadOffsets{{
    {200.0, 0.0},
    {100.0, -173.21},
    {-100.0, -173.21},
    {-200.0, 0.0},
    {-100.0, 173.21},
    {100.0, 173.21},
}};

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The ships as sets that merge, each named by one of its blocks.
class Ships {
public:
    explicit Ships(std::size_t blocks) : m_of(blocks)
    {
        for (std::size_t at = 0; at < blocks; ++at) {
            m_of[at] = at;
        }
    }

    std::size_t Of(std::size_t block)
    {
        while (m_of[block] != block) {
            m_of[block] = m_of[m_of[block]];
            block = m_of[block];
        }
        return block;
    }

    void Join(std::size_t a, std::size_t b) { m_of[Of(a)] = Of(b); }

private:
    std::vector<std::size_t> m_of;
};

// The frames met so far: the Moon's ground first, then the space around each body.
class Frames {
public:
    std::size_t AroundBody(std::string_view body)
    {
        return m_around.emplace(ScenarioLines::LowerCase(body), m_around.size() + 1).first->second;
    }

private:
    std::unordered_map<std::string, std::size_t> m_around;
};

std::optional<CraftPlaces::Place> OwnPlace(const CraftBlock& record, Frames& frames)
{
    if (!record.Status) {
        return std::nullopt;
    }
    const CraftBlock::StatusLine& status = *record.Status;
    if (status.Orbiting() && record.Rpos) {
        return CraftPlaces::Place{frames.AroundBody(status.Body), record.Rpos->Value, record.Rpos->Line, 0};
    }
    if (!status.Landed() || !ScenarioLines::SameIgnoringCase(status.Body, "Moon"sv)) {
        return std::nullopt;
    }
    if (record.Base) {
        // A BASE line puts the craft at its pad, whatever POS says; one the Moon lacks, nowhere known.
        const auto pad = record.Base->Pad;
        if (!ScenarioLines::SameIgnoringCase(record.Base->Name, kBaseName) || !pad || *pad < 1 || *pad > kPadCount) {
            return std::nullopt;
        }
        return CraftPlaces::Place{CraftPlaces::kMoonGround, CraftPlaces::PadCentre(*pad), record.Base->Line, *pad};
    }
    if (record.Pos) {
        return CraftPlaces::Place{CraftPlaces::kMoonGround,
                                  CraftPlaces::OnMoon(record.Pos->Longitude, record.Pos->Latitude), record.Pos->Line,
                                  0};
    }
    return std::nullopt;
}

}  // namespace

CraftPlaces::CraftPlaces(std::span<const CraftBlock> records, std::span<const std::optional<std::size_t>> parents,
                         std::span<const std::pair<std::size_t, std::size_t>> dockings)
    : m_places(records.size()), m_ships(records.size()), m_carried(records.size())
{
    Frames frames;
    Ships ships(records.size());
    for (std::size_t at = 0; at < records.size(); ++at) {
        if (parents[at]) {
            m_carried[at] = true;
            ships.Join(at, *parents[at]);
        } else {
            m_places[at] = OwnPlace(records[at], frames);
        }
    }
    for (const auto& [a, b] : dockings) {
        ships.Join(a, b);
    }
    // A module stands where the craft at the end of its chain of attachments
    // stands; a chain that comes round to itself has no place.
    for (std::size_t at = 0; at < records.size(); ++at) {
        std::size_t craft = at;
        std::size_t links = 0;
        while (parents[craft] && links++ < records.size()) {
            craft = *parents[craft];
        }
        if (craft != at && !parents[craft]) {
            m_places[at] = m_places[craft];
        }
        m_ships[at] = ships.Of(at);
    }
}

std::array<double, 3> CraftPlaces::OnMoon(double longitude, double latitude)
{
    const double lng = Radians(longitude);
    const double lat = Radians(latitude);
    return {kMoonRadius * std::cos(lat) * std::cos(lng), kMoonRadius * std::cos(lat) * std::sin(lng),
            kMoonRadius * std::sin(lat)};
}

std::array<double, 3> CraftPlaces::PadCentre(int pad)
{
    const auto& [x, z] = kPadOffsets.at(static_cast<std::size_t>(pad - 1));
    const double longitude = kBaseLongitude + Degrees(z / (kMoonRadius * std::cos(Radians(kBaseLatitude))));
    const double latitude = kBaseLatitude - Degrees(x / kMoonRadius);
    return OnMoon(longitude, latitude);
}

std::array<double, 3> CraftPlaces::BaseCentre()
{
    return OnMoon(kBaseLongitude, kBaseLatitude);
}

double CraftPlaces::Distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const double dx = a[0] - b[0];
    const double dy = a[1] - b[1];
    const double dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
