// A text of exactly N characters, as the stable and menu tables hold them: a
// shorter value is padded with blanks, a longer one cut, and a text that was
// never assigned holds N characters of code 0.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace belmara {

template <std::size_t N>
class FixedText {
public:
    FixedText() = default;
    FixedText(std::string_view value) { assign(value); }  // NOLINT: texts convert freely
    FixedText& operator=(std::string_view value) {
        assign(value);
        return *this;
    }

    void assign(std::string_view value) {
        for (std::size_t i = 0; i < N; ++i) {
            chars_[i] = i < value.size() ? value[i] : ' ';
        }
    }

    // All N characters, filling blanks (or codes 0) included.
    std::string str() const { return std::string(chars_.data(), N); }
    std::string_view view() const { return std::string_view(chars_.data(), N); }
    char operator[](std::size_t i) const { return chars_[i]; }
    static constexpr std::size_t size() { return N; }

    friend bool operator==(const FixedText&, const FixedText&) = default;

private:
    std::array<char, N> chars_{};
};

}  // namespace belmara
