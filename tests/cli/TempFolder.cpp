#include "tests/cli/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>

TempFolder::TempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp != nullptr ? tmp : "/tmp") + "/vardun-cli-XXXXXX";
    if (mkdtemp(path.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
    }
    m_dir = path;
}

TempFolder::~TempFolder()
{
    std::filesystem::remove_all(m_dir);
}

std::string TempFolder::Path(const std::string& name) const
{
    return m_dir + "/" + name;
}

void TempFolder::Put(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out) << "cannot write " << name;
}

std::optional<std::string> TempFolder::Contents(const std::string& name) const
{
    std::ifstream in(Path(name), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TempFolder::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
