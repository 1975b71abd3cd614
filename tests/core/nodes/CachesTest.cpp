/*
 * Tests the two caches held by the services. The indicator results cache keys a vector and a lead
 * time by text, and a vector can leave memory and come back. The bitset cache holds one signal per
 * text. Each test builds a fresh engine and loads closes before using either cache. A date change,
 * a new load or a failed load must empty both.
 */
#include "nodes/BitsetCache.h"
#include "nodes/IndctrResults.h"

#include "app/QvConfigMgr.h"
#include "data/StockData.h"

#include "../indicators/PriceSeries.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::loadCloses;
using testing_support::TestEngine;

// A second add of a present key returns false and keeps the first lead time and values, so adding
// again never overwrites an entry.
TEST(IndctrResults, AddingAKeyTwiceKeepsTheFirstEntry) {
    TestEngine engine;
    loadCloses(engine.svc(), {1, 2, 3});
    auto& cache = engine.svc().indctrResults();
    EXPECT_FALSE(cache.hasResults("the close"));
    EXPECT_TRUE(cache.addResults("the close", 0, {1, 2, 3}));
    EXPECT_FALSE(cache.addResults("the close", 7, {4, 5, 6}));
    EXPECT_TRUE(cache.hasResults("the close"));
    EXPECT_EQ(cache.getLeadTime("the close"), 0u);
    EXPECT_EQ(cache.getResultsVector("the close"), (std::vector<double>{1, 2, 3}));
}

// Trimming lets the vectors read longest ago leave memory until the rest fit the budget (seven
// eighths of it); keys and lead times stay, so nothing is added twice, and a vector that left
// comes back by restore.
TEST(IndctrResults, TrimLetsTheVectorsReadLongestAgoLeave) {
    TestEngine engine;
    loadCloses(engine.svc(), {1, 2, 3, 4});
    auto& cache = engine.svc().indctrResults();
    // Each stored vector holds four doubles, so every budget and byte count below is a multiple of
    // one vector's size.
    const std::size_t one = 4 * sizeof(double);
    for (const char* key : {"a", "b", "c", "d"}) cache.addResults(key, 2, {1, 2, 3, 4});
    EXPECT_EQ(cache.residentBytes(), 4 * one);
    cache.trim(4 * one);
    EXPECT_EQ(cache.residentBytes(), 4 * one) << "within the budget nothing leaves";
    // Reading c and then a makes them the most recently read, which leaves b and d as the ones
    // read longest ago.
    cache.getResultsVector("c");
    cache.getResultsVector("a");
    // Seven eighths of 8/3 vectors is 7/3, about 2.33 vectors, so only two whole vectors fit and b
    // and d leave.
    cache.trim(8 * one / 3); // down to seven eighths: two vectors stay
    EXPECT_FALSE(cache.isResident("b"));
    EXPECT_FALSE(cache.isResident("d"));
    EXPECT_TRUE(cache.isResident("a"));
    EXPECT_TRUE(cache.isResident("c"));
    EXPECT_EQ(cache.residentBytes(), 2 * one);
    EXPECT_TRUE(cache.hasResults("b"));
    EXPECT_EQ(cache.getLeadTime("b"), 2u);
    // Because hasResults still sees b, addResults refuses it, and restore is the way to give b a
    // vector again.
    EXPECT_FALSE(cache.addResults("b", 0, {9, 9, 9, 9})) << "a key that left memory is still known";
    cache.restore("b", {5, 6, 7, 8});
    EXPECT_EQ(cache.getResultsVector("b"), (std::vector<double>{5, 6, 7, 8}));
    EXPECT_EQ(cache.residentBytes(), 3 * one);
    EXPECT_EQ(cache.size(), 4u);
    // A zero budget leaves no vector resident at all.
    cache.trim(0);
    EXPECT_EQ(cache.residentBytes(), 0u);
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(cache.isResident(key)) << key;
}

TEST(BitsetCache, StoresOneSignalPerText) {
    TestEngine engine;
    loadCloses(engine.svc(), {1, 2, 3});
    auto& cache = engine.svc().bitsetCache();
    EXPECT_FALSE(cache.hasBitset("a"));
    // The vector built from 3 and 5 reads back as 5, and two lookups return the same stored
    // object.
    cache.addBitset("a", nodes::SignalVector(3, 5ul));
    ASSERT_TRUE(cache.hasBitset("a"));
    EXPECT_EQ(cache.getBitset("a").to_ulong(), 5ul);
    EXPECT_EQ(&cache.getBitset("a"), &cache.getBitset("a"));
}

// Both caches belong to one range in use: a load or a date change empties them.
TEST(Caches, AreEmptiedWhenTheRangeInUseChanges) {
    TestEngine engine;
    auto& svc = engine.svc();
    loadCloses(svc, {1, 2, 3, 4});
    svc.indctrResults().addResults("k", 0, {1, 2, 3, 4});
    svc.bitsetCache().addBitset("k", nodes::SignalVector(4));
    // Moving the start date to bar 1 changes the range in use, which must drop every key from the
    // results cache as well as the bitset.
    svc.data().findDate(svc.data().getDate(1).julian_day(), qvdata::ChangeType::start);
    EXPECT_FALSE(svc.indctrResults().hasResults("k"));
    EXPECT_FALSE(svc.bitsetCache().hasBitset("k"));
    EXPECT_EQ(svc.indctrResults().size(), 0u);

    svc.indctrResults().addResults("k", 0, {2, 3, 4});
    svc.bitsetCache().addBitset("k", nodes::SignalVector(3));
    // Entries added after the date change are emptied again by a fresh load of two closes.
    loadCloses(svc, {1, 2});
    EXPECT_FALSE(svc.indctrResults().hasResults("k"));
    EXPECT_FALSE(svc.bitsetCache().hasBitset("k"));
}

// A load whose price file is missing still empties both caches.
TEST(Caches, AreEmptiedByAFailedLoad) {
    TestEngine engine;
    auto& svc = engine.svc();
    const std::string dir = engine.dir.file("ms/");
    std::filesystem::create_directories(dir);
    // Only the master index file is copied, so loadDirectory succeeds while the GE price file is
    // absent and loadData fails with FileNotFound.
    std::filesystem::copy_file(std::string(QV_SOURCE_DIR) + "/data/Sample Data/EMASTER", dir + "EMASTER");
    svc.config().settings().pathToStock = dir;
    ASSERT_EQ(svc.stockData().loadDirectory(), qvdata::DirectoryLoaded);
    // Closes are loaded after the directory so that both caches are filled against a valid range
    // before the failing load.
    loadCloses(svc, {1, 2, 3});
    svc.indctrResults().addResults("k", 0, {1, 2, 3});
    svc.bitsetCache().addBitset("k", nodes::SignalVector(3));
    svc.config().settings().stockSym = "GE";
    svc.stockData().loadData();
    EXPECT_EQ(svc.stockData().dataResult(), qvdata::FileNotFound);
    EXPECT_FALSE(svc.indctrResults().hasResults("k"));
    EXPECT_FALSE(svc.bitsetCache().hasBitset("k"));
}
