// A temporary game directory, removed with its contents when it goes: the
// tests and the fuzz targets work in one, so that nothing ever writes into
// data/.
#pragma once

#include <filesystem>
#include <string>

namespace belmara::testing {

class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Copies every file of the shipped data/ folder here, writable as a
    // player's copy would be.
    void copy_shipped_data() const;
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace belmara::testing
