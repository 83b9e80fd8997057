#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/ScenarioStore.h"
#include "scenario/VesselSetup.h"

// A craft saved into a scenario file by the command line: into a file that
// exists, or as a new file. Prepare makes the file's new text, which a dry run
// prints; Commit writes it. Whatever is refused leaves the file as it was.
class ScenarioSave {
public:
    enum class Mode {
        Into,  // the file exists and keeps every byte but the craft's blocks
        New,   // the file may not exist yet; it will hold the craft alone
    };

    explicit ScenarioSave(Mode mode, const std::string& path);

    // Makes the new text for `setup`; `unixSeconds` dates a new file. Refuses
    // whatever Commit would refuse before writing. Nothing when the text is
    // ready, else one sentence that names the file and says why not.
    std::optional<std::string> Prepare(const VesselSetup& setup, std::int64_t unixSeconds);

    // What Prepare made: the file's bytes once committed.
    const std::string& Text() const;

    // Writes the text over the file, its previous bytes kept in FILE.bak; the
    // file must still be as Prepare read it. Nothing when done, else why not.
    std::optional<std::string> Commit();

private:
    Mode m_mode;
    std::string m_path;
    ScenarioStore m_store;
    std::string m_text;
};
