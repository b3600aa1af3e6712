// Runs a fuzz target over files instead of under the fuzzer: every file of
// the folders (or the files) named on the command line, once each. The normal
// build replays the kept inputs this way, so a fault found once stays fixed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    int replayed = 0;
    for (int k = 1; k < argc; ++k) {
        const fs::path given = argv[k];
        if (fs::is_directory(given)) {
            for (const auto& item : fs::directory_iterator(given)) {
                if (item.is_regular_file()) {
                    replay(item.path());
                    ++replayed;
                }
            }
        } else if (fs::is_regular_file(given)) {
            replay(given);
            ++replayed;
        } else {
            std::fprintf(stderr, "no such input: %s\n", argv[k]);
            return 1;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return replayed > 0 ? 0 : 1;
}
