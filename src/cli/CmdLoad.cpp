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

int cmdLoad(const std::vector<std::string>& argv) {
    const Args args(argv, {}, {"data", "symbol", "start", "end", "config"});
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
    for (std::size_t i = 0; i < data.size(); ++i) {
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
