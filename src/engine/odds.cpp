#include "engine/odds.h"

#include "core/format.h"

namespace belmara {

int16 race_strength(int rating_total, int post, int field_size) {
    // Exact quotient: a total ending in 5 is an exact half, which goes to the
    // even neighbour as the old tote did.
    int strength = to_int16(rating_total / 10.0 - 28 + (field_size - post));
    if (post >= 6) {
        strength -= 5;
        if (strength <= 0) {
            strength = 1;
        }
    }
    return static_cast<int16>(strength);
}

int16 race_pool(int strength_sum) {
    return to_int16(8.5 * strength_sum);
}

int16 race_purse(int16 pool) {
    return to_int16(pool * point_05);
}

int strength_divisor(int strength) {
    return strength == 0 ? 1 : strength;
}

int16 race_odds(int16 pool, int strength) {
    return to_int16(static_cast<double>(pool) / strength_divisor(strength) - 10);
}

void compute_odds(Game& game) {
    const int n = game.field_size;
    int strength_sum = 0;
    for (int post = 1; post <= n; ++post) {
        const int horse = game.entry[post][entry_col::horse];
        game.strength[post] = race_strength(game.rating[horse][rating_col::total], post, n);
        strength_sum += game.strength[post];
    }
    game.pool = race_pool(strength_sum);
    game.purse = race_purse(game.pool);
    for (int post = 1; post <= n; ++post) {
        game.entry[post][entry_col::odds] = race_odds(game.pool, game.strength[post]);
    }
}

}  // namespace belmara
