/*
 * Replaces markup characters with entities one byte at a time; every other byte, UTF-8 sequences
 * included, passes through unchanged.
 */
#include "results/HtmlText.h"

namespace results {

std::string htmlEscape(const std::string& text) {
    std::string out;
    // The reserve fits the common case where nothing needs escaping.
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string escapeAngles(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

} // namespace results
