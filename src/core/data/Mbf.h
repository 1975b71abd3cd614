#pragma once
// Microsoft Binary Format single precision, the number format of MetaStock price files.
#include <cstdint>
#include <optional>

namespace qvdata::mbf {

// The 32 bits of a field (read little-endian) as a double. All-zero bits, and any MBF
// exponent byte below 2 (which has no IEEE single counterpart), give 0.0.
double toDouble(std::uint32_t bits);
// The MBF bits of a value; empty when the value cannot be held (not finite, too large).
// Values too small for an IEEE normal single become 0.
std::optional<std::uint32_t> fromDouble(double value);

} // namespace qvdata::mbf
