#pragma once
// One security of a MetaStock directory's index files, and the list of them in file order.
#include <memory>
#include <string>
#include <vector>

namespace qvdata {

struct MasterFileData {
    int fileNumber = 0;
    unsigned fieldCount = 0;
    std::string issueName;
    std::string longName; // the issue name when the index record has none
    std::string symbol;
    std::string timeFrame;
};

using MasterList = std::vector<std::shared_ptr<MasterFileData>>;

} // namespace qvdata
