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

// A position read back against the one asked for. The first free pad (0)
// comes back as the pad it turned out to be, whichever that is.
inline void ExpectSamePosition(const StartPosition& actual, const StartPosition& expected)
{
    EXPECT_EQ(actual.AsInFile, expected.AsInFile);
    if (expected.Pad != 0) {
        EXPECT_EQ(actual.Pad, expected.Pad);
    }
    EXPECT_EQ(actual.Site.has_value(), expected.Site.has_value());
    if (actual.Site && expected.Site) {
        EXPECT_EQ(actual.Site->Longitude, expected.Site->Longitude);
        EXPECT_EQ(actual.Site->Latitude, expected.Site->Latitude);
    }
    EXPECT_EQ(actual.Heading, expected.Heading);
    EXPECT_EQ(actual.Altitude, expected.Altitude);
    EXPECT_EQ(actual.OrbitAngle, expected.OrbitAngle);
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
    ExpectSamePosition(actual.Position, expected.Position);
}
