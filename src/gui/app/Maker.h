#pragma once
// The program's maker, as the About box, Visit Website and the fatal-error dialog name it.
namespace qvgui::maker {
inline constexpr const char* name = "Pellandine";
inline constexpr const char* website = "https://www.pellandine.example/quorvex";
inline constexpr const char* support = "support@pellandine.example";
} // namespace qvgui::maker
