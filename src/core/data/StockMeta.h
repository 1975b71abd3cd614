#pragma once
// The MetaStock reader: EMASTER and XMASTER into the master list, and the chosen security's
// price file into the data container. Every file is read by a grammar over a memory-mapped
// file and is accepted only when the grammar consumes it whole.
#include "data/DataReader.h"
#include "data/MasterFileData.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace app {
class ErrorReporter;
class Logger;
class ProgressPulse;
class QvConfigMgr;
} // namespace app

namespace qvdata {

class DataContainer;
class DataIntegrity;
class DataStatus;

class StockMeta : public DataReader {
public:
    static constexpr std::size_t emasterRecordSize = 192;
    static constexpr std::size_t xmasterRecordSize = 150;

    StockMeta(app::QvConfigMgr& config, DataStatus& status, app::ErrorReporter& errors, MasterList& masterList,
              DataContainer& data, app::Logger& logger, app::ProgressPulse& pulse);

    [[nodiscard]] FileOperationResult readMaster() override;
    [[nodiscard]] FileOperationResult loadData() override;
    [[nodiscard]] FileOperationResult stockFind(const std::string& symbol, const std::string& name = {},
                                                const std::string& timeFrame = {}) override;
    std::string issueName() const override { return current_.issueName; }
    std::string longName() const override { return current_.longName; }
    const MasterFileData& current() const { return current_; }

    // The price file of a file number: "f<n>.dat", or "f<n>.mwd" above 255.
    static std::string priceFileName(int fileNumber);

private:
    FileOperationResult readEMaster(const std::string& path);
    FileOperationResult readXMaster(const std::string& path);
    void storeRecord();
    void clearRecord();
    bool checkOpeningPrice() const;
    boost::gregorian::date convertDate(double value, DataIntegrity& integrity);
    void pushByte(char c) { byteQueue_.push_front(static_cast<unsigned char>(c)); }
    std::uint32_t takeNumber();

    app::QvConfigMgr& config_;
    DataStatus& status_;
    app::ErrorReporter& errors_;
    MasterList& masterList_;
    DataContainer& data_;
    app::Logger& logger_;
    app::ProgressPulse& pulse_;

    MasterFileData current_;
    std::deque<unsigned char> byteQueue_;
    unsigned fieldBitmask_ = 0;
    std::vector<unsigned> xmasterHeaderNumbers_;
    unsigned recordCount_ = 0;
    bool errorFlag_ = false;
};

} // namespace qvdata
