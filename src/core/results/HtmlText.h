#pragma once
// Text escaping for the HTML report.
#include <string>

namespace results {

// Every character with a meaning in HTML ("&", "<", ">", quotes) as its entity: for names that
// come from data files, which may hold any of them.
std::string htmlEscape(const std::string& text);

// Only "<" and ">" as entities: rule texts are built by the engine and hold no other markup.
std::string escapeAngles(const std::string& text);

} // namespace results
