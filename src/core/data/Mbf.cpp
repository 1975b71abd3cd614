/*
 * Converts between MBF and IEEE single bits: the sign moves between bits 23 and 31, the exponent
 * byte differs by 2 and the 23 mantissa bits are kept.
 */
#include "data/Mbf.h"

#include <bit>
#include <cmath>

namespace qvdata::mbf {

double toDouble(std::uint32_t bits) {
    const std::uint32_t exponent = bits >> 24;
    if (exponent < 2) return 0.0;
    const std::uint32_t sign = (bits >> 23) & 1u;
    // Example: MBF 0x81000000 has exponent 129 and sign 0, so it becomes IEEE exponent 127, which
    // is 1.0.
    const std::uint32_t ieee = (sign << 31) | ((exponent - 2) << 23) | (bits & 0x7FFFFFu);
    return static_cast<double>(std::bit_cast<float>(ieee));
}

std::optional<std::uint32_t> fromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const float f = static_cast<float>(value);
    if (!std::isfinite(f)) return std::nullopt;
    const std::uint32_t ieee = std::bit_cast<std::uint32_t>(f);
    const std::uint32_t exponent = (ieee >> 23) & 0xFFu;
    if (exponent == 0) return 0u; // zero or too small for a normal single
    if (exponent + 2 > 0xFFu) return std::nullopt;
    const std::uint32_t sign = ieee >> 31;
    return ((exponent + 2) << 24) | (sign << 23) | (ieee & 0x7FFFFFu);
}

} // namespace qvdata::mbf
