#pragma once
// Message levels of the named logs; a log writes a message whose level is >= its threshold.
namespace app::level {
inline constexpr unsigned fatal = 2000;
inline constexpr unsigned error = 1600;
inline constexpr unsigned dbg = 1400;
inline constexpr unsigned warn = 1200;
inline constexpr unsigned info = 1000;
inline constexpr unsigned extra = 500;
inline constexpr unsigned never = ~0u; // threshold that lets nothing through
} // namespace app::level
