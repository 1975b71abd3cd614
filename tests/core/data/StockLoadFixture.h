#pragma once
// An engine whose data directory is a temp folder, with helpers to write files there and to
// load a security through StockData as the stock page does.
#include "support/TestSupport.h"

#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/StockData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class StockLoadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = engine.dir.path() + "/ms/";
        std::filesystem::create_directories(dir);
        useDirectory(dir);
        engine.svc().pulse().setDataLoadSink(&sink);
        engine.svc().status().setSink(&sink);
        engine.svc().errors().setSink(&sink);
        stock().setPageSink(&sink);
    }
    void useDirectory(const std::string& path) { engine.svc().config().settings().pathToStock = path; }
    qvdata::StockData& stock() { return engine.svc().stockData(); }
    qvdata::DataContainer& data() { return engine.svc().data(); }
    void write(const std::string& name, const std::string& bytes) { testing_support::writeFile(dir + name, bytes); }
    // Reads the directory, then loads the symbol; returns the data result.
    int load(const std::string& symbol, const std::string& timeFrame = "D") {
        auto& s = engine.svc().config().settings();
        s.stockSym = symbol;
        s.timeFrame = timeFrame;
        (void)stock().loadDirectory();
        engine.svc().dataStatus().take();
        stock().loadData();
        return stock().dataResult();
    }
    std::string messages() { return engine.svc().dataStatus().take(); }

    testing_support::TestEngine engine{"LogLevel 500\n"};
    testing_support::RecordingSink sink;
    std::string dir;
};
