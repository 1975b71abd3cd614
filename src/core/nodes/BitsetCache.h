#pragma once
// The signal cache: one signal vector per indicator-node English text, computed once and shared
// by every node with that text.
//
// Like the results cache it belongs to one range in use: it empties itself on first use after
// the data container's range version changed.
#include "nodes/SignalVector.h"

#include <cstdint>
#include <map>
#include <string>

namespace qvdata {
class DataContainer;
}

namespace nodes {

class BitsetCache {
public:
    explicit BitsetCache(const qvdata::DataContainer& data);
    BitsetCache(const BitsetCache&) = delete;
    BitsetCache& operator=(const BitsetCache&) = delete;

    bool hasBitset(const std::string& key);
    // The key must be new.
    void addBitset(const std::string& key, SignalVector signal);
    // The key must be present.
    const SignalVector& getBitset(const std::string& key);

    void clear();
    std::size_t size();

private:
    void syncWithRange();

    const qvdata::DataContainer& data_;
    std::uint64_t rangeVersion_;
    std::map<std::string, SignalVector> bitsetsMap;
};

} // namespace nodes
