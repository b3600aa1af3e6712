// The PC's key codes, as the game and every keyboard backend know them: a
// plain key is its character code, an extended key 1000 + its scan code.
#pragma once

namespace belmara::key {

inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int f1 = 1059;  // F1..F10 are 1059..1068
inline constexpr int f6 = 1064;
inline constexpr int f10 = 1068;
inline constexpr int home = 1071;
inline constexpr int up = 1072;
inline constexpr int page_up = 1073;
inline constexpr int left = 1075;
inline constexpr int right = 1077;
inline constexpr int end = 1079;
inline constexpr int down = 1080;
inline constexpr int page_down = 1081;
inline constexpr int insert = 1082;
inline constexpr int del = 1083;

// The first extended code: 1000 + scan code.
inline constexpr int extended = 1000;

}  // namespace belmara::key
