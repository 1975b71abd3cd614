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

TEST(BitsetCache, StoresOneSignalPerText) {
    TestEngine engine;
    loadCloses(engine.svc(), {1, 2, 3});
    auto& cache = engine.svc().bitsetCache();
    EXPECT_FALSE(cache.hasBitset("a"));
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
    svc.data().findDate(svc.data().getDate(1).julian_day(), qvdata::ChangeType::start);
    EXPECT_FALSE(svc.indctrResults().hasResults("k"));
    EXPECT_FALSE(svc.bitsetCache().hasBitset("k"));
    EXPECT_EQ(svc.indctrResults().size(), 0u);

    svc.indctrResults().addResults("k", 0, {2, 3, 4});
    svc.bitsetCache().addBitset("k", nodes::SignalVector(3));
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
    std::filesystem::copy_file(std::string(QV_SOURCE_DIR) + "/data/Sample Data/EMASTER", dir + "EMASTER");
    svc.config().settings().pathToStock = dir;
    ASSERT_EQ(svc.stockData().loadDirectory(), qvdata::DirectoryLoaded);
    loadCloses(svc, {1, 2, 3});
    svc.indctrResults().addResults("k", 0, {1, 2, 3});
    svc.bitsetCache().addBitset("k", nodes::SignalVector(3));
    svc.config().settings().stockSym = "GE";
    svc.stockData().loadData();
    EXPECT_EQ(svc.stockData().dataResult(), qvdata::FileNotFound);
    EXPECT_FALSE(svc.indctrResults().hasResults("k"));
    EXPECT_FALSE(svc.bitsetCache().hasBitset("k"));
}
