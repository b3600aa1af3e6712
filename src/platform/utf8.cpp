#include "platform/utf8.h"

namespace belmara {

std::vector<char32_t> utf8_code_points(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int follow = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            follow = 1;
            cp = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2;
            cp = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3;
            cp = lead & 0x07u;
        } else {
            ++i;  // a stray continuation byte or an invalid lead
            continue;
        }
        std::size_t next = i + 1;
        bool whole = true;
        for (int k = 0; k < follow; ++k, ++next) {
            if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
                whole = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[next]) & 0x3Fu);
        }
        if (whole) {
            out.push_back(cp);
        }
        i = next;
    }
    return out;
}

}  // namespace belmara
