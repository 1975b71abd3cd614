/*
 * Every access except clear first compares the stored range version with the container's and
 * empties the map when it moved, so a lookup never finds a vector computed for an earlier range.
 */
#include "nodes/BitsetCache.h"

#include "data/DataContainer.h"

#include <cassert>

namespace nodes {

BitsetCache::BitsetCache(const qvdata::DataContainer& data) : data_(data), rangeVersion_(data.rangeVersion()) {}

void BitsetCache::syncWithRange() {
    if (rangeVersion_ == data_.rangeVersion()) return;
    bitsetsMap.clear();
    rangeVersion_ = data_.rangeVersion();
}

bool BitsetCache::hasBitset(const std::string& key) {
    syncWithRange();
    return bitsetsMap.find(key) != bitsetsMap.end();
}

void BitsetCache::addBitset(const std::string& key, SignalVector signal) {
    syncWithRange();
    // In a release build a duplicate key keeps the vector already stored, since emplace does not
    // overwrite.
    [[maybe_unused]] const auto status = bitsetsMap.emplace(key, std::move(signal));
    assert(status.second && "status.second");
}

const SignalVector& BitsetCache::getBitset(const std::string& key) {
    syncWithRange();
    const auto dbpos = bitsetsMap.find(key);
    assert(dbpos != bitsetsMap.end() && "dbpos != bitsetsMap.end()");
    return dbpos->second;
}

// Taking the current version here spares the next access a second clearing.
void BitsetCache::clear() {
    bitsetsMap.clear();
    rangeVersion_ = data_.rangeVersion();
}

std::size_t BitsetCache::size() {
    syncWithRange();
    return bitsetsMap.size();
}

} // namespace nodes
