#pragma once

#include <string_view>
#include <vector>

#include "scenario/ScenarioFinding.h"

// What in a scenario text the simulator will read otherwise than the text
// seems to say: the text is read as the simulator reads it (CraftSection),
// and each finding names the line, the craft and what the simulator will do.
//
// Every finding is judged as if the others were mended: a craft that a too
// long head line before it loses is still checked, so that one pass names
// everything there is to mend.
//
// Codes, errors (craft lost, or the load stopped) first:
//   nul-byte, file-too-large   not a scenario text at all; nothing else is checked
//   no-craft-section           no line begins with BEGIN_SHIPS: no craft load
//   head-line-too-long         over 255 bytes: the craft from it on are lost
//   blank-head-line            blank or a comment alone where a head line is due
//   block-not-closed           no END before END_SHIPS or the end of the text
//   unknown-base, no-such-pad  a landed craft's BASE line names no place the Moon has
// and warnings:
//   semicolon-in-name, no-class                    the head line's class is its name
//   attached-to-nothing        a module's ATTACHED line names no craft the simulator finds
//   attached-name-cut, attached-other-case         it ties the module to another craft than it seems to
//   same-name                  two craft whose names are equal, ASCII case aside
//   pad-taken                  two landed craft on one pad
//   channel-shared             two craft, or a craft and a pad, on one radio channel
//   second-begin-ships, indented-begin-ships       a craft section the simulator never reads
//   section-not-closed         no END_SHIPS: craft are read to the end of the text
namespace ScenarioCheck {

// The findings in line order, those about the whole text first; none for a
// text the simulator reads as it seems to.
std::vector<ScenarioFinding> Check(std::string_view text);

}  // namespace ScenarioCheck
