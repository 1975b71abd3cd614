/*
 * Turns the best system's trade log and equity curve, taken from a published snapshot, into CSV
 * text. tradesCsv and equityCsv each write their header, then run one append helper over the
 * searched log and again over the held-out log when the snapshot has one, so held-out rows follow
 * searched rows under one header. Every cell goes through csvField, csvDate or csvNumber.
 */
#include "results/CsvExport.h"

#include "data/DataContainer.h"
#include "genprog/GenSnapshot.h"
#include "invest/BuyAndHold.h"
#include "invest/TradeLog.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cassert>
#include <charconv>
#include <cmath>

namespace results {

namespace {

const char* const searchedPart = "searched";
const char* const heldOutPart = "held-out";

// Quoted only when the text holds a comma, a quote or a line end; quotes doubled.
std::string csvField(const std::string& text) {
    // Text with none of these characters is returned unchanged; otherwise it is quoted with inner
    // quotes doubled, e.g. a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string csvDate(const boost::gregorian::date& d) {
    // Special dates, such as not-a-date, give an empty cell.
    return d.is_special() ? std::string() : boost::gregorian::to_iso_extended_string(d);
}

void appendTrades(std::string& text, const char* part, const invest::TradeLog& log) {
    for (const auto& t : log.tradeRecords()) {
        text += part;
        // The cells follow the header's column order; only type and reason are free text, so only
        // they need csvField.
        text += "," + csvField(t.type) + "," + csvDate(t.entryDate) + "," + csvDate(t.exitDate) + "," +
                csvNumber(t.profit) + "," + csvField(t.reason) + "," + csvNumber(t.equity) + "\n";
    }
}

void appendEquity(std::string& text, const char* part, const invest::TradeLog& log, const invest::BuyAndHold* yardstick,
                  const qvdata::DataContainer& data) {
    const auto& curve = log.equityCurve();
    const qvdata::BarWindow window = log.window();
    // curve[k] belongs to bar window.first + k; the loop stops at whichever ends first, so getDate
    // is never asked for a bar past window.last.
    for (std::size_t k = 0; k < curve.size() && window.first + k <= window.last; ++k) {
        text += csvDate(data.getDate(window.first + k)) + "," + part + "," + csvNumber(curve[k]) + ",";
        // The yardstick is used only if it covers the same bars and has a value at k; otherwise
        // the cell after the trailing comma stays empty, so every row keeps four columns.
        if (yardstick && yardstick->window == window && k < yardstick->equity.size())
            text += csvNumber(yardstick->equity[k]);
        text += "\n";
    }
}

} // namespace

std::string csvNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[32];
    // Without a format, to_chars writes the shortest text that reads back exactly, with a dot
    // whatever the locale: 0.1 gives "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string tradesCsv(const genprg::GenSnapshot& snapshot) {
    // The best log is dereferenced below without a further check.
    assert(snapshot.bestTradeLog && "a best trade log");
    std::string text = "Part,Trade Type,Entry Date,Exit Date,Profit,Reason,Equity\n";
    appendTrades(text, searchedPart, *snapshot.bestTradeLog);
    if (snapshot.outOfSampleTradeLog) appendTrades(text, heldOutPart, *snapshot.outOfSampleTradeLog);
    return text;
}

std::string equityCsv(const genprg::GenSnapshot& snapshot, const qvdata::DataContainer& data) {
    assert(snapshot.bestTradeLog && "a best trade log");
    std::string text = "Date,Part,Equity,Buy and Hold\n";
    // Each part is paired with its own buy-and-hold, which appendEquity uses only if the windows
    // match.
    appendEquity(text, searchedPart, *snapshot.bestTradeLog, snapshot.buyAndHold.get(), data);
    if (snapshot.outOfSampleTradeLog)
        appendEquity(text, heldOutPart, *snapshot.outOfSampleTradeLog, snapshot.outOfSampleBuyAndHold.get(), data);
    return text;
}

} // namespace results
