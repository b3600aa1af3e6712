// The game directory: the one folder where the game reads and writes its files
// (the stable, the tapes, the help texts, the pictures). Names are matched
// without regard to case, as the old file names were.
//
// Writes are safe: a file is written beside the old one under a temporary
// name and renamed into place only when it is complete, so a save that stops
// half-way (a full disk, a killed process) leaves the previous file whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace belmara {

// A file being written. Nothing reaches the real name until commit(); a writer
// destroyed without commit() removes its temporary file.
class FileWriter {
public:
    FileWriter(std::filesystem::path final_path, std::string display_name);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    void write(std::string_view bytes);
    // Flushes, syncs and renames into place. Throws Failure on any error.
    void commit();

private:
    std::filesystem::path final_path_;
    std::filesystem::path temp_path_;
    std::string display_name_;
    int fd_ = -1;
};

class GameDirectory {
public:
    explicit GameDirectory(std::filesystem::path dir);

    const std::filesystem::path& path() const { return dir_; }

    // The whole file. Throws Failure("File not found", name) when it is missing,
    // Failure("Path/File access error", name) when it cannot be read.
    std::vector<std::uint8_t> read(std::string_view name) const;
    bool exists(std::string_view name) const;

    // Starts writing a file, replacing any file of that name (in any case) on
    // commit. Throws Failure when it cannot be created, or when the file there
    // is write-protected (no write permission for anyone).
    std::unique_ptr<FileWriter> create(std::string_view name) const;
    // Writes a whole file safely.
    void write(std::string_view name, std::string_view bytes) const;

    // Loads a memory-image file: byte 0 must be 0xFD, bytes 5-6 the data
    // length L (little-endian), the data follows from byte 7. Throws Failure
    // when the file is missing, not a memory image, or shorter than L.
    std::vector<std::uint8_t> load_memory_image(std::string_view name) const;

    // Names of the regular files matching a wildcard ('*' and '?'), compared
    // without regard to case, in the order the directory lists them.
    std::vector<std::string> list(std::string_view pattern) const;

    // The path a name refers to: an existing file of that name in any case,
    // else the name as given.
    std::filesystem::path resolve(std::string_view name) const;

private:
    std::filesystem::path dir_;
};

bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace belmara
