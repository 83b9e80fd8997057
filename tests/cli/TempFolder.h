#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// A folder of the test's own under $TMPDIR, removed with everything in it
// afterwards, and the files in it by name.
class TempFolder : public testing::Test {
protected:
    TempFolder();
    ~TempFolder() override;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const;
    void Put(const std::string& name, const std::string& bytes) const;
    // The file's bytes; nothing when it cannot be read.
    std::optional<std::string> Contents(const std::string& name) const;
    // The names in the folder, sorted, to see that nothing was left behind or added.
    std::vector<std::string> Entries() const;

    std::string m_dir;
};
