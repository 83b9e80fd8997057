#pragma once

#include <vector>

// Words a user may type into a choice box of the window or give to the
// command line's option for it, and the choice each names: a row's text or
// a short word, whole or cut short, in any case. Both front ends and the rule
// they share are tested against this one table.

enum class ChoiceBox {
    Status,  // cmbStatus, --status
    Pods,    // cmbPods, --pods
    Slot1,   // cmbSlot1, --slot1
    Slot2,   // cmbSlot2, --slot2
};

struct ChoiceWordCase {
    const char* label;
    ChoiceBox box;
    const char* typed;
    int choice;  // the row, in the window's order; -1 when the word names none
};

inline const std::vector<ChoiceWordCase> kChoiceWordCases{
    {"StatusShortWord", ChoiceBox::Status, "landed", 0},
    {"StatusRowText", ChoiceBox::Status, "Orbiting", 1},
    {"StatusInCapitals", ChoiceBox::Status, "ORBITING", 1},
    {"StatusCutShort", ChoiceBox::Status, "orb", 1},
    {"StatusOneLetter", ChoiceBox::Status, "l", 0},
    {"StatusNamingNone", ChoiceBox::Status, "drifting", -1},
    {"PodsShortWord", ChoiceBox::Pods, "forward", 0},
    {"PodsRowText", ChoiceBox::Pods, "Hover", 1},
    {"PodsInCapitals", ChoiceBox::Pods, "RETRO", 2},
    {"PodsCutShort", ChoiceBox::Pods, "re", 2},
    {"PodsNamingNone", ChoiceBox::Pods, "sideways", -1},
    {"SlotShortWordTank", ChoiceBox::Slot1, "tank", 1},
    {"SlotShortWordInCapitals", ChoiceBox::Slot1, "TANK", 1},
    {"SlotShortWordCutShort", ChoiceBox::Slot1, "t", 1},
    {"SlotRowTextExternalTank", ChoiceBox::Slot1, "External Tank", 1},
    {"SlotRowTextCutShort", ChoiceBox::Slot1, "ext", 1},
    {"SlotRowTextCutAfterTheBlank", ChoiceBox::Slot1, "external t", 1},
    {"SlotPassengersCutShort", ChoiceBox::Slot1, "pass", 2},
    {"SlotVip", ChoiceBox::Slot1, "vip", 3},
    {"SlotCargoOneLetter", ChoiceBox::Slot1, "C", 4},
    {"SlotEmptyCutShort", ChoiceBox::Slot1, "em", 0},
    {"SlotStartOfTwoChoices", ChoiceBox::Slot1, "e", -1},
    {"SlotLongerThanAWord", ChoiceBox::Slot1, "tanks", -1},
    {"SlotNamingNone", ChoiceBox::Slot1, "fuel", -1},
    {"Slot2ShortWordCutShort", ChoiceBox::Slot2, "ta", 1},
    {"Slot2RowText", ChoiceBox::Slot2, "Passengers", 2},
    {"Slot2OneLetter", ChoiceBox::Slot2, "v", 3},
    {"Slot2ShortWord", ChoiceBox::Slot2, "cargo", 4},
};
