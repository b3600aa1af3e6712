#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace belmara::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device entropy;
    for (;;) {
        path_ = fs::temp_directory_path() / ("belmara-test-" + std::to_string(entropy()));
        if (fs::create_directory(path_)) {
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempDir::copy_shipped_data() const {
    for (const auto& item : fs::directory_iterator(BELMARA_SOURCE_DATA_DIR)) {
        if (item.is_regular_file()) {
            fs::copy_file(item.path(), path_ / item.path().filename(),
                          fs::copy_options::overwrite_existing);
            fs::permissions(path_ / item.path().filename(), fs::perms::owner_write,
                            fs::perm_options::add);
        }
    }
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace belmara::testing
