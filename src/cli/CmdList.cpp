// quorvex-cli list: the securities of a MetaStock directory.
#include "Args.h"
#include "CmdData.h"
#include "DataSession.h"
#include "Json.h"

#include "data/DataStatus.h"
#include "data/StockData.h"

#include <iostream>
#include <set>

namespace cli {

namespace {
// Each symbol once, in the order of the master files.
void printSymbols(const qvdata::StockData& stock) {
    std::set<std::string> seen;
    for (const auto& r : stock.masterList())
        if (seen.insert(r->symbol).second) std::cout << r->symbol << "\n";
}
} // namespace

int cmdList(const Args& args) {
    DataSession session(args);
    const int result = session.loadDirectory(false);
    if (args.has("symbols")) {
        if (result != qvdata::DirectoryLoaded)
            throw RunError("no securities could be read in " + session.svc().config().settings().pathToStock +
                           " (result " + std::to_string(result) + ")" + statusSuffix(session.svc().dataStatus().take()));
        printSymbols(session.stockData());
        return 0;
    }
    JsonWriter json(std::cout);
    json.beginObject().key("result").value(result).key("records").beginArray();
    for (const auto& r : session.stockData().masterList()) {
        json.beginObject()
            .key("fileNumber").value(r->fileNumber)
            .key("fieldCount").value(r->fieldCount)
            .key("issueName").value(r->issueName)
            .key("longName").value(r->longName)
            .key("symbol").value(r->symbol)
            .key("timeFrame").value(r->timeFrame)
            .endObject();
    }
    const std::string messages = session.svc().dataStatus().take();
    json.endArray().key("messages").value(messages).endObject();
    std::cout << "\n";
    // The document states the result either way; a directory that could not be read is a failed run.
    if (result != qvdata::DirectoryLoaded)
        throw RunError("no securities could be read in " + session.svc().config().settings().pathToStock +
                       " (result " + std::to_string(result) + ")" + statusSuffix(messages));
    return 0;
}

} // namespace cli
