/*
 * Turns a symbol into a file stem by copying each byte and percent-encoding the ones a file name
 * must not hold.
 */
#include "ResultsFolder.h"

#include <cstdio>

namespace cli {

std::string resultsFileStem(const std::string& symbol) {
    std::string stem;
    for (const char c : symbol) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '%' || u < 0x20 || u == 0x7f) {
            char code[4];
            // Three characters plus the terminator fill code, so '/' becomes "%2F".
            std::snprintf(code, sizeof code, "%%%02X", u);
            stem += code;
        } else {
            stem += c;
        }
    }
    return stem;
}

} // namespace cli
