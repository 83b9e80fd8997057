/*
 * Gives each test a freshly made folder of its own in the temporary directory, made in the
 * constructor and removed with all its contents in the destructor. Path joins a name onto that
 * folder, and Put, Contents and Entries work on files in it by name.
 */
#include "tests/cli/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

// Paths in the system's own form, with backslashes on Windows, as the program
// shows them in its messages.
TempFolder::TempFolder()
{
    std::mt19937 random(std::random_device{}());
    // create_directory fails on an existing name, so a clash just tries another random name, up to
    // 100 times.
    for (int tries = 0; tries < 100 && m_dir.empty(); ++tries) {
        const fs::path path = fs::temp_directory_path() / ("vardun-cli-" + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(path, error)) {
            m_dir = path.string();
        }
    }
    if (m_dir.empty()) {
        ADD_FAILURE() << "cannot make a temporary folder";
    }
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing in the destructor.
    fs::remove_all(m_dir, error);
}

std::string TempFolder::Path(const std::string& name) const
{
    return (fs::path(m_dir) / name).string();
}

void TempFolder::Put(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out << bytes;
    // ASSERT_TRUE here returns only from Put, so the calling test goes on after the recorded
    // failure.
    ASSERT_TRUE(out) << "cannot write " << name;
}

std::optional<std::string> TempFolder::Contents(const std::string& name) const
{
    std::ifstream in(Path(name), std::ios::binary);
    // A missing file gives nullopt, which tests can tell apart from an empty file's "".
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TempFolder::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted so that comparisons with expected lists do not depend on the order in which the
    // directory lists its entries.
    std::sort(names.begin(), names.end());
    return names;
}
