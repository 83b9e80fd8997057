#pragma once

#include <array>
#include <string_view>

#include "scenario/VesselSetup.h"

// The words the command line gives the record's choices, in enumerator order
// like the window's rows: write reads them and read prints them, so that what
// read prints write takes back.
namespace ChoiceWords {

inline constexpr std::array<std::string_view, 2> kStatus{"landed", "orbiting"};
inline constexpr std::array<std::string_view, 3> kPods{"forward", "hover", "retro"};
inline constexpr std::array<std::string_view, 5> kKinds{"empty", "tank", "passengers", "vip", "cargo"};
static_assert(kStatus.size() == VesselStatusTexts.size());
static_assert(kPods.size() == PodPositionTexts.size());
static_assert(kKinds.size() == PayloadKindTexts.size());

}  // namespace ChoiceWords
