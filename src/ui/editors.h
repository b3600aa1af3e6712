// Editing one field in place. Both editors end on a leaving key (Enter, Up,
// Left, Right, Down), which they hand back, or by themselves when the field is
// full.
#pragma once

#include <string>

#include "core/game.h"
#include "ui/keys.h"

namespace belmara {

struct NumberEdit {
    int16 value = 0;     // the value last shown
    int16 last_key = 0;  // a leaving key, or the digit that filled the field
};

// first_key is the key code of the digit (48..57) that started the edit.
NumberEdit edit_number(Game& game, int row, int column, int max_digits, int first_key);

// Edits text in place; returns the leaving key, or 0 when the places were
// used up (or length is 0).
int edit_text(Game& game, int row, int column, int length, std::string& text);

// edit_text for the names the stable files keep (horses, bettors). Those files
// cannot carry a comma, a double quote or a control character inside a name,
// so such keys are refused: not appended and using no place.
int edit_name(Game& game, int row, int column, int length, std::string& text);
// Whether a typed key may become part of a name (also as the key that starts
// an edit).
bool fits_in_name(const Key& typed);

}  // namespace belmara
