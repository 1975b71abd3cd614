#pragma once
// A signal vector: one bit per bar of the range in use; bit j belongs to bar dataStartIndex + j.
#include <boost/dynamic_bitset.hpp>

#include <cstdint>

namespace nodes {

using SignalVector = boost::dynamic_bitset<std::uint32_t>;

} // namespace nodes
