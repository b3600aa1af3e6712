#include "app/commands.h"

#include <iostream>

#include "app/chances_command.h"
#include "app/export_command.h"

namespace belmara {

bool is_command(const std::string& first_argument) {
    return first_argument == "chances" || first_argument == "export";
}

std::optional<std::filesystem::path> take_dir_option(std::vector<std::string>& args) {
    std::optional<std::filesystem::path> dir;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == "--dir" && i + 1 < args.size()) {
            dir = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else if (args[i].rfind("--dir=", 0) == 0 && args[i].size() > 6) {
            dir = args[i].substr(6);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return dir;
}

int run_command(const std::string& command, const std::vector<std::string>& args,
                const std::filesystem::path& dir) {
    if (command == "chances") {
        return run_chances_command(args, dir, std::cout, std::cerr);
    }
    return run_export_command(args, dir, std::cerr);
}

}  // namespace belmara
