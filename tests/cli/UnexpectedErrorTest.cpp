// What the command line does with what no command expects, in this process,
// where the test can make the save itself throw or warn: an exception that
// escapes a command is one line and exit status 1; a warning about the file
// is one line and changes nothing else.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "files/ScenarioSave.h"
#include "scenario/ScenarioFile.h"
#include "tests/cli/TempFolder.h"
#include "tests/scenario/ScenarioFiles.h"

namespace {

namespace fs = std::filesystem;

TEST(Guarded, GivesTheCommandsExitStatusWhenNothingIsThrown)
{
    std::ostringstream err;
    EXPECT_EQ(CommandLine::Guarded("vardun-scenario write", err, [] { return 2; }), 2);
    EXPECT_EQ(err.str(), "");
}

TEST(Guarded, TurnsAnyExceptionIntoOneLineAndExitStatus1)
{
    std::ostringstream err;
    EXPECT_EQ(
        CommandLine::Guarded("vardun-scenario write", err, []() -> int { throw std::runtime_error("out of\nluck"); }),
        1);
    EXPECT_EQ(err.str(), "vardun-scenario write: unexpected error: out of luck\n");

    err.str({});
    EXPECT_EQ(CommandLine::Guarded("vardun-scenario read", err, []() -> int { throw 42; }), 1);
    EXPECT_EQ(err.str(), "vardun-scenario read: unexpected error\n");
}

// write --into craft.scn, run as the program runs it, with the save's survey
// of the file swapped for one of the test's.
class SurveyedSave : public TempFolder {
protected:
    ~SurveyedSave() override { ScenarioSave::setSurvey(m_previous); }

    // The survey before the test's first is the one put back: a second must not stand in for it.
    void Survey(ScenarioSave::Survey survey)
    {
        auto previous = ScenarioSave::setSurvey(std::move(survey));
        if (!m_surveyed) {
            m_previous = std::move(previous);
            m_surveyed = true;
        }
    }

    int Write(std::vector<std::string_view> more = {})
    {
        std::vector<std::string_view> arguments{"write", "--name", "Kestrel", "--slot1", "cargo", "--into", m_file};
        arguments.insert(arguments.end(), more.begin(), more.end());
        m_out.str({});
        m_err.str({});
        return CommandLine::Run(arguments, m_out, m_err);
    }

    const std::string m_file = Path("craft.scn");
    std::ostringstream m_out;
    std::ostringstream m_err;
    ScenarioSave::Survey m_previous;
    bool m_surveyed = false;
};

TEST_F(SurveyedSave, ACommandThatThrowsSaysSoOnOneLineAndLeavesTheFile)
{
    const std::string before = Fixture("lf-new-craft.in.scn");
    Put("craft.scn", before);

    Survey([](std::string_view, const VesselSetup&, const CraftChange&) -> std::variant<SavedCraft, ScenarioConflict> {
        throw std::runtime_error("the survey broke");
    });
    EXPECT_EQ(Write(), 1);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), "vardun-scenario write: unexpected error: the survey broke\n");

    // Not even a std::exception.
    Survey([](std::string_view, const VesselSetup&, const CraftChange&) -> std::variant<SavedCraft, ScenarioConflict> {
        throw 42;
    });
    EXPECT_EQ(Write(), 1);
    EXPECT_EQ(m_err.str(), "vardun-scenario write: unexpected error\n");

    EXPECT_EQ(Contents("craft.scn"), before);
    EXPECT_FALSE(fs::exists(m_file + ".bak"));
    EXPECT_FALSE(fs::exists(m_file + ".lock"));
}

TEST_F(SurveyedSave, WarningsAboutTheFileAreOneLineEachAndTheSaveGoesOn)
{
    Put("craft.scn", Fixture("lf-new-craft.in.scn"));
    Survey([](std::string_view text, const VesselSetup& setup, const CraftChange& change) {
        auto saved = ScenarioFile::Save(text, setup, change);
        if (auto* craft = std::get_if<SavedCraft>(&saved)) {
            craft->Warnings = {"The craft section holds a blank line.", "Two craft are called \"Kestrel\"."};
        }
        return saved;
    });
    const std::string warnings = "vardun-scenario write: " + m_file
                                 + ": Kestrel stands on pad 1 of Brighton Beach, the first free one.\n"
                                   "vardun-scenario write: "
                                 + m_file
                                 + ": The craft section holds a blank line.\n"
                                   "vardun-scenario write: "
                                 + m_file + ": Two craft are called \"Kestrel\".\n";

    EXPECT_EQ(Write({"--dry-run"}), 0);
    EXPECT_EQ(m_out.str(), Fixture("lf-new-craft.out.scn"));
    EXPECT_EQ(m_err.str(), warnings);
    EXPECT_EQ(Contents("craft.scn"), Fixture("lf-new-craft.in.scn"));

    EXPECT_EQ(Write(), 0);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), warnings);
    EXPECT_EQ(Contents("craft.scn"), Fixture("lf-new-craft.out.scn"));
}

}  // namespace
