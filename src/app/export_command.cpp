#include "app/export_command.h"

#include <exception>
#include <optional>

#include "app/commands.h"
#include "app/film_gif.h"
#include "app/frame_png.h"
#include "app/race_film.h"
#include "platform/failure.h"

namespace belmara {

namespace {

constexpr int largest_scale = 8;

struct ExportRequest {
    std::string tape;
    std::filesystem::path out;
    int scale = 2;
    int frames_per_second = 50;  // as often as viewers show a frame
    bool finish_only = false;    // --png
};

std::optional<ExportRequest> parse_request(const std::vector<std::string>& args,
                                           std::string& error) {
    ExportRequest request;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--png") {
            request.finish_only = true;
        } else if (args[i] == "--scale") {
            const auto scale = i + 1 < args.size() ? whole_number<int>(args[++i]) : std::nullopt;
            if (!scale || *scale < 1 || *scale > largest_scale) {
                error = "--scale needs a whole number from 1 to 8";
                return std::nullopt;
            }
            request.scale = *scale;
        } else if (args[i] == "--fps") {
            const auto fps = i + 1 < args.size() ? whole_number<int>(args[++i]) : std::nullopt;
            if (!fps || *fps < 1 || *fps > 50) {
                error = "--fps needs a whole number from 1 to 50";
                return std::nullopt;
            }
            request.frames_per_second = *fps;
        } else if (args[i].rfind("--", 0) == 0) {
            error = "unknown option " + args[i];
            return std::nullopt;
        } else {
            names.push_back(args[i]);
        }
    }
    if (names.size() != 2) {
        error = "export needs a tape and a file to write";
        return std::nullopt;
    }
    request.tape = names[0];
    request.out = names[1];
    return request;
}

}  // namespace

int run_export_command(const std::vector<std::string>& args, const std::filesystem::path& dir,
                       std::ostream& err) {
    std::string error;
    const auto request = parse_request(args, error);
    if (!request) {
        err << "belmara export: " << error
            << "\nusage: belmara export TAPE.RPY OUT.gif [--scale N] [--fps N] [--png]\n";
        return exit_usage;
    }
    try {
        const std::optional<RaceFilm> film = film_tape_race(dir, request->tape);
        if (!film) {
            // As TV REPLAY refuses it.
            err << "DAMAGED TAPE " << request->tape << "\n";
            return exit_refused;
        }
        if (request->finish_only) {
            write_frame_png(film->frames.back().picture, request->out.string(), request->scale);
        } else {
            write_film_gif(*film, request->out, request->scale,
                           (100 + request->frames_per_second / 2) / request->frames_per_second);
        }
    } catch (const Failure& failure) {
        err << failure.what() << "\n";
        return exit_refused;
    } catch (const std::exception& failure) {
        err << "belmara export: " << failure.what() << "\n";
        return exit_refused;
    }
    return 0;
}

}  // namespace belmara
