#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// A file of this process's own in the temporary folder, written when made and
// removed afterwards, so that benchmarks run side by side never share one.
class BenchFile {
public:
    explicit BenchFile(const std::string& what)
        : m_path(std::filesystem::temp_directory_path() / ("vardun-" + what + "-" + std::to_string(getpid()) + ".scn"))
    {
    }
    ~BenchFile() { std::filesystem::remove(m_path); }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Through std::ifstream, as the program's own reading goes.
    std::string Read() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::string bytes(std::filesystem::file_size(m_path), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }

    void Write(std::string_view bytes) const
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path m_path;
};
