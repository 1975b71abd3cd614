// quorvex-cli convert: appends one security from a CSV file to a MetaStock directory.
#include "Args.h"
#include "CmdData.h"

#include "app/DataUtility.h"
#include "data/CsvPrices.h"
#include "data/MetaStockWriter.h"

#include <iostream>

namespace cli {

int cmdConvert(const Args& args) {
    qvdata::NewSecurity security;
    const std::string csv = args.require("csv");
    const std::string dir = args.require("data");
    security.symbol = args.require("symbol");
    security.name = args.require("name");
    // Accepts text only when it is not empty and the parsed number, written back as text, gives
    // the same string; anything else is a usage error (exit 2) naming the option.
    auto wholeNumber = [](const std::string& option, const std::string& text) {
        const int n = app::DataUtility::parseInt(text);
        if (text.empty() || app::DataUtility::intToText(n) != text) throw UsageError("--" + option + " needs a whole number");
        return n;
    };
    if (auto f = args.get("fields")) {
        const int n = wholeNumber("fields", *f);
        // A count outside 5 to 7 is rejected before any file is read.
        if (n < 5 || n > 7) throw UsageError("--fields must be 5, 6 or 7");
        security.fieldCount = static_cast<unsigned>(n);
    }
    if (auto n = args.get("file-number")) security.fileNumber = wholeNumber("file-number", *n);
    // The reader's and writer's own errors become run errors (exit 1); a bad bar also names the
    // CSV path and its line number. Other exceptions pass through unchanged.
    try {
        const auto bars = qvdata::readCsvPrices(csv);
        const int number = qvdata::addSecurity(dir, security, bars);
        std::cerr << "Wrote " << bars.size() << " bars of " << security.symbol << " as file number " << number << "\n";
    } catch (const qvdata::CsvError& e) {
        throw RunError(e.what());
    } catch (const qvdata::BarError& e) {
        throw RunError(csv + ": line " + std::to_string(e.line) + ": " + e.what());
    } catch (const qvdata::WriteError& e) {
        throw RunError(e.what());
    }
    return 0;
}

} // namespace cli
