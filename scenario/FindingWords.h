#pragma once

#include <string>

#include "scenario/ScenarioFinding.h"

// A finding in words: one line in UTF-8, without control characters, that
// says what the simulator will do. Names are shown as the file's text decodes
// (CraftSection::Shown), control characters spelled out as <U+001B>, and a
// name longer than 64 characters cut short.
//
// The words are built from patterns, "%1 stands on pad %2 of %3, ...", each
// filled with the values of the finding; a front end that shows another
// language turns each pattern into its own before it is filled.
namespace FindingWords {

// A pattern in the language to show; nullptr keeps the patterns as written.
using Translate = std::string (*)(const char* pattern);

std::string Message(const ScenarioFinding& finding, Translate translate = nullptr);

}  // namespace FindingWords
