// quorvex-cli list: the securities of a MetaStock directory.
#include "Args.h"
#include "CmdData.h"
#include "DataSession.h"
#include "Json.h"

#include "data/DataStatus.h"
#include "data/StockData.h"

#include <iostream>

namespace cli {

int cmdList(const std::vector<std::string>& argv) {
    const Args args(argv, {}, {"data", "config"});
    DataSession session(args);
    const int result = session.loadDirectory(false);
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
