// CARD OF RACES: the whole stable as 12, 8 or 6 races made up by earnings.
#pragma once

#include <array>

#include "core/game.h"

namespace belmara {

void run_card_of_races(Game& game);

// The horse indices in the order of the card, positions 1..48: smallest
// earnings first, equal earnings in index order.
using CardOrder = std::array<int16, stable_size + 1>;
CardOrder card_order_by_earnings(const Game& game);
// Seats race number race (from 1) of the card: the next field_size horses of
// the order take posts 1, 2, ... in turn.
void seat_card_race(Game& game, const CardOrder& order, int race);

}  // namespace belmara
