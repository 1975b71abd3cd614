// quorvex-cli load: one security's bars as the stock loading leaves them.
#include "Args.h"
#include "CmdData.h"
#include "DataSession.h"
#include "Json.h"
#include "JsonDate.h"

#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/StockData.h"

#include <iostream>

namespace cli {

int cmdLoad(const Args& args) {
    const SecurityChoice choice = securityChoice(args);
    DataSession session(args);
    session.loadDirectory(true);
    const std::string messages = session.loadSecurity(choice);
    auto& stock = session.stockData();
    auto& data = session.svc().data();
    JsonWriter json(std::cout);
    json.beginObject()
        .key("result").value(static_cast<int>(stock.dataResult()))
        .key("messages").value(messages)
        .key("dataStartIndex").value(data.dataStartIndex)
        .key("dataEndIndex").value(data.dataEndIndex)
        .key("bars").beginArray();
    // Every bar held, as the document has always listed them, or only those in use.
    const bool inUse = args.has("in-use") && !data.empty();
    const std::size_t first = inUse ? data.dataStartIndex : 0;
    const std::size_t last = inUse ? data.dataEndIndex + 1 : data.size();
    for (std::size_t i = first; i < last; ++i) {
        const auto& b = *data.getBar(i);
        json.beginObject().key("date");
        writeDate(json, b.date);
        json.key("open").value(b.open)
            .key("high").value(b.high)
            .key("low").value(b.low)
            .key("close").value(b.close)
            .key("volume").value(b.volume)
            .key("tradedAmount").value(b.tradedAmount)
            .key("openInterest").value(b.openInterest)
            .endObject();
    }
    json.endArray().endObject();
    std::cout << "\n";
    // The document states the result either way; a load that failed is a failed run.
    if (stock.dataResult() != qvdata::DataLoaded)
        throw RunError("the prices of " + choice.symbol + " could not be loaded (result " +
                       std::to_string(static_cast<int>(stock.dataResult())) + ")" + statusSuffix(messages));
    return 0;
}

} // namespace cli
