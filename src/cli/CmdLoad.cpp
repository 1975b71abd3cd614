// quorvex-cli load: one security's bars as the stock loading leaves them.
#include "Args.h"
#include "CmdData.h"
#include "DataSession.h"
#include "Json.h"

#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/StockData.h"

#include <iostream>

namespace cli {

namespace {

boost::gregorian::date parseDate(const std::string& option, const std::string& text) {
    try {
        if (text.size() == 10 && text[4] == '-' && text[7] == '-') return boost::gregorian::from_simple_string(text);
    } catch (const std::exception&) {
    }
    throw UsageError("--" + option + " needs a date YYYY-MM-DD, got '" + text + "'");
}

void writeDate(JsonWriter& json, const boost::gregorian::date& d) {
    if (d.is_special())
        json.null();
    else
        json.value(boost::gregorian::to_iso_extended_string(d));
}

} // namespace

int cmdLoad(const std::vector<std::string>& argv) {
    const Args args(argv, {}, {"data", "symbol", "start", "end", "config"});
    const std::string symbol = args.require("symbol");
    std::optional<boost::gregorian::date> start, end;
    if (auto s = args.get("start")) start = parseDate("start", *s);
    if (auto e = args.get("end")) end = parseDate("end", *e);
    DataSession session(args);
    session.loadDirectory(true);
    auto& stock = session.stockData();
    auto& settings = session.svc().config().settings();
    // As the stock page does on a selection: the name, symbol and time frame of the row.
    bool found = false;
    for (const auto& r : stock.masterList())
        if (r->symbol == symbol) {
            settings.dataFileName = r->longName;
            settings.timeFrame = r->timeFrame;
            found = true;
            break;
        }
    if (!found) throw RunError("no security with the symbol '" + symbol + "' in " + settings.pathToStock);
    settings.stockSym = symbol;
    auto& status = session.svc().dataStatus();
    status.take(); // the directory scan's text is shown before the load starts
    stock.loadData();
    session.checkErrors();
    std::string messages = status.take();
    auto& data = session.svc().data();
    if ((start || end) && !data.empty()) {
        if (start) data.findDate(static_cast<unsigned long>(start->julian_day()), qvdata::ChangeType::start);
        if (end) data.findDate(static_cast<unsigned long>(end->julian_day()), qvdata::ChangeType::end);
        session.checkErrors();
        messages += status.take();
    }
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
    return 0;
}

} // namespace cli
