// Throughput of the movement model: whole eight-horse races, 24 steps with one
// generator draw per horse per step and the ranking after each, nothing drawn.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/game.h"
#include "engine/movement.h"
#include "engine/random.h"
#include "platform/headless.h"

namespace {

using namespace belmara;

void BM_EightHorseRace(benchmark::State& state) {
    HeadlessPlatform machine(GameDirectory(std::filesystem::temp_directory_path()));
    Game game(machine);
    game.field_size = 8;
    for (int h = 0; h < stable_size; ++h) {
        for (int c = 0; c < 6; ++c) {
            game.rating[h][c] = static_cast<int16>(40 + (h * 7 + c * 13) % 55);
        }
    }
    for (int post = 1; post <= 8; ++post) {
        game.entry[post][0] = static_cast<int16>(post * 5);
    }
    RaceTrack track;
    for (auto _ : state) {
        start_field(game, track);
        for (int leg = 1; leg <= race_legs; ++leg) {
            for (int step = 1; step <= steps_per_leg; ++step) {
                step_field(game, track, leg);
            }
        }
        benchmark::DoNotOptimize(game.run_order);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["races_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EightHorseRace);

}  // namespace

BENCHMARK_MAIN();
