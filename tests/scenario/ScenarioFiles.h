#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "scenario/VesselSetup.h"

// Helpers for the tests that read and splice whole scenario files.

// The bytes of a file in tests/scenario/fixtures/, exactly as stored.
inline std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(VARDUN_SCENARIO_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "no fixture " << name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A record as the window gives it: the status text follows the status.
inline VesselSetup Craft(std::string name, VesselStatus status, PodPosition pods, std::int16_t radiator,
                         std::int16_t fuel, PayloadKind slot1, PayloadKind slot2)
{
    VesselSetup setup;
    setup.VesselName = std::move(name);
    setup.Status = status;
    setup.StatusText = std::string(VesselStatusTexts[static_cast<std::size_t>(status)]);
    setup.Pods = pods;
    setup.Radiator = radiator;
    setup.Fuel = fuel;
    setup.Slot1 = slot1;
    setup.Slot2 = slot2;
    return setup;
}

// Fields compared one by one, so that a failure names the one that differs.
inline void ExpectSameRecord(const VesselSetup& actual, const VesselSetup& expected)
{
    EXPECT_EQ(actual.VesselName, expected.VesselName);
    EXPECT_EQ(actual.Status, expected.Status);
    EXPECT_EQ(actual.StatusText, expected.StatusText);
    EXPECT_EQ(actual.Pods, expected.Pods);
    EXPECT_EQ(actual.Radiator, expected.Radiator);
    EXPECT_EQ(actual.Fuel, expected.Fuel);
    EXPECT_EQ(actual.Slot1, expected.Slot1);
    EXPECT_EQ(actual.Slot2, expected.Slot2);
}
