#include "platform/game_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/failure.h"

namespace belmara {

namespace fs = std::filesystem;

namespace {

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string wording_for_errno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "Disk full";
        case ENOENT:
            return "Path not found";
        case ENAMETOOLONG:
        case EINVAL:
            return "Bad file name";
        default:
            return "Path/File access error";
    }
}

}  // namespace

bool wildcard_match(std::string_view pattern, std::string_view name) {
    // Iterative matcher with one backtrack point for the last '*'.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || same_name(pattern.substr(p, 1), name.substr(n, 1)))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_n = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

FileWriter::FileWriter(fs::path final_path, std::string display_name)
    : final_path_(std::move(final_path)), display_name_(std::move(display_name)) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
        temp_path_ = final_path_;
        temp_path_ += ".tmp" + std::to_string(entropy() % 1'000'000);
        fd_ = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        throw Failure(wording_for_errno(errno), display_name_);
    }
}

FileWriter::~FileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        std::error_code ignored;
        fs::remove(temp_path_, ignored);
    }
}

void FileWriter::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Failure(wording_for_errno(errno), display_name_);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void FileWriter::commit() {
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        throw Failure(wording_for_errno(errno), display_name_);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        std::error_code ignored;
        fs::remove(temp_path_, ignored);
        throw Failure(wording_for_errno(error), display_name_);
    }
    std::error_code error;
    fs::rename(temp_path_, final_path_, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temp_path_, ignored);
        throw Failure(wording_for_errno(error.value()), display_name_);
    }
}

GameDirectory::GameDirectory(fs::path dir) : dir_(std::move(dir)) {}

fs::path GameDirectory::resolve(std::string_view name) const {
    const fs::path exact = dir_ / fs::path(std::string(name));
    std::error_code error;
    if (fs::exists(exact, error)) {
        return exact;
    }
    for (const auto& item : fs::directory_iterator(dir_, error)) {
        if (same_name(item.path().filename().string(), name)) {
            return item.path();
        }
    }
    return exact;
}

bool GameDirectory::exists(std::string_view name) const {
    std::error_code error;
    return fs::is_regular_file(resolve(name), error);
}

std::vector<std::uint8_t> GameDirectory::read(std::string_view name) const {
    const fs::path path = resolve(name);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        throw Failure("File not found", std::string(name));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Failure("Path/File access error", std::string(name));
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw Failure("Path/File access error", std::string(name));
    }
    return bytes;
}

std::unique_ptr<FileWriter> GameDirectory::create(std::string_view name) const {
    const fs::path path = resolve(name);
    // The new file is renamed over the old one, which the directory allows
    // even for a file nobody may write; a write-protected file stays as it is
    // and the save is the failure report, as on the old machines.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    constexpr fs::perms any_write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (!error && fs::is_regular_file(status) &&
        (status.permissions() & any_write) == fs::perms::none) {
        throw Failure("Path/File access error", std::string(name));
    }
    return std::make_unique<FileWriter>(path, std::string(name));
}

void GameDirectory::write(std::string_view name, std::string_view bytes) const {
    auto writer = create(name);
    writer->write(bytes);
    writer->commit();
}

std::vector<std::uint8_t> GameDirectory::load_memory_image(std::string_view name) const {
    const std::vector<std::uint8_t> file = read(name);
    if (file.empty() || file[0] != 0xFD) {
        throw Failure("Bad file mode", std::string(name));
    }
    if (file.size() < 7) {
        throw Failure("Input past end of file", std::string(name));
    }
    const std::size_t length = file[5] | (file[6] << 8);
    if (file.size() < 7 + length) {
        throw Failure("Input past end of file", std::string(name));
    }
    return {file.begin() + 7, file.begin() + 7 + static_cast<std::ptrdiff_t>(length)};
}

std::vector<std::string> GameDirectory::list(std::string_view pattern) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(dir_, error)) {
        std::error_code kind_error;
        if (!item.is_regular_file(kind_error)) {
            continue;
        }
        const std::string name = item.path().filename().string();
        if (wildcard_match(pattern, name)) {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace belmara
