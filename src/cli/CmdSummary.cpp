// quorvex-cli summary: one row per search document of a results folder, sorted by a column.
#include "CmdSummary.h"

#include "app/DataUtility.h"
#include "app/Logger.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

namespace cli {

namespace {

namespace pt = boost::property_tree;

// The figures of one search, as its document holds them (numbers in their JSON text).
struct Row {
    // property_tree keeps every value as text, so fitness and profit keep their JSON spelling; an
    // absent figure is nullopt and prints as "-" or an empty CSV cell.
    std::string symbol, name;
    std::optional<std::string> fitness, profit, outOfSample;
    std::optional<long long> trades;
};

// The order by which rows are sorted; every column but symbol sorts by number.
enum class Column { symbol, fitness, profit, trades, outOfSample };

Column sortColumn(const std::string& name) {
    if (name == "symbol") return Column::symbol;
    if (name == "fitness") return Column::fitness;
    if (name == "profit") return Column::profit;
    if (name == "trades") return Column::trades;
    // The command line spells the out-of-sample column "oos"; any other unknown name is a usage
    // error.
    if (name == "oos") return Column::outOfSample;
    throw UsageError("--sort takes symbol, fitness, profit, trades or oos, not '" + name + "'");
}

// A name from a data file shown on a terminal: no control characters.
std::string printable(std::string text) {
    // Bytes below 0x20 and DEL become '?'; bytes from 0x80 up are kept, so UTF-8 names survive.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

std::optional<std::string> number(const pt::ptree& doc, const char* path) {
    auto text = doc.get_optional<std::string>(path);
    // A key that is absent, empty or holds the literal text "null" counts as missing.
    if (!text || text->empty() || *text == "null") return std::nullopt;
    return *text;
}

// Nothing when the file is not a search document.
std::optional<Row> readRow(const std::filesystem::path& file, std::string& error) {
    pt::ptree doc;
    try {
        pt::read_json(file.string(), doc);
    } catch (const pt::json_parser_error& e) {
        // A file that cannot be parsed is reported with the parser's message and line, and the
        // other files are still read.
        error = e.message() + " at line " + std::to_string(e.line());
        return std::nullopt;
    }
    const auto symbol = doc.get_optional<std::string>("symbol");
    // A file without symbol, generations and best is skipped with an error, not shown as an empty
    // row.
    if (!symbol || !doc.get_child_optional("generations") || !doc.get_child_optional("best")) {
        error = "not a search document (no symbol, generations or best)";
        return std::nullopt;
    }
    Row row;
    row.symbol = printable(*symbol);
    row.name = printable(doc.get<std::string>("name", ""));
    row.fitness = number(doc, "best.fitness");
    row.profit = number(doc, "best.stats.netProfit");
    const auto longTrades = doc.get_optional<long long>("best.stats.longTrades");
    const auto shortTrades = doc.get_optional<long long>("best.stats.shortTrades");
    // The trade count is set only when both counts are present and read as integers; a missing one
    // leaves the whole count missing.
    if (longTrades && shortTrades) row.trades = *longTrades + *shortTrades;
    row.outOfSample = number(doc, "outOfSample.stats.netProfit");
    // The out-of-sample profit comes from outOfSample.stats.netProfit, falling back to
    // outOfSample.netProfit.
    if (!row.outOfSample) row.outOfSample = number(doc, "outOfSample.netProfit");
    return row;
}

// JSON texts of numbers include "inf", "-inf" and "nan"; nan sorts as a missing value.
std::optional<double> value(const Row& row, Column column) {
    const std::optional<std::string>* text = nullptr;
    switch (column) {
    case Column::fitness: text = &row.fitness; break;
    case Column::profit: text = &row.profit; break;
    case Column::outOfSample: text = &row.outOfSample; break;
    case Column::trades: return row.trades ? std::optional<double>(static_cast<double>(*row.trades)) : std::nullopt;
    // The symbol column has no number; sortRows compares symbols before it asks for a value.
    case Column::symbol: return std::nullopt;
    }
    if (!*text) return std::nullopt;
    // strtod reads "inf" and "-inf" as infinities, so they sort as the largest and smallest
    // figures; "nan" becomes NaN and is treated as missing.
    const double v = std::strtod((*text)->c_str(), nullptr);
    return std::isnan(v) ? std::nullopt : std::optional<double>(v);
}

void sortRows(std::vector<Row>& rows, Column column) {
    // The sort puts larger figures first, then rows with a figure before rows without one, then
    // orders by symbol; stable_sort keeps the path order of rows with equal symbols. For example,
    // fitness 3, missing and 5 sort as 5, 3, missing.
    std::stable_sort(rows.begin(), rows.end(), [column](const Row& a, const Row& b) {
        if (column == Column::symbol) return a.symbol < b.symbol;
        const auto va = value(a, column), vb = value(b, column);
        if (va && vb && *va != *vb) return *va > *vb;
        if (va.has_value() != vb.has_value()) return va.has_value(); // missing values last
        return a.symbol < b.symbol;
    });
}

std::string csvCell(const std::string& text) {
    // Cells are quoted when they hold a comma, a quote or a line break, or begin or end with a
    // space; inner quotes are doubled, so say "hi" becomes "say ""hi""".
    if (text.find_first_of(",\"\n\r") == std::string::npos && (text.empty() || (text.front() != ' ' && text.back() != ' ')))
        return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

void printCsv(const std::vector<Row>& rows, bool withOutOfSample) {
    // The out-of-sample column appears only when at least one row has that figure, in both the CSV
    // and the table.
    std::cout << "symbol,name,fitness,netProfit,trades" << (withOutOfSample ? ",outOfSampleProfit" : "") << "\n";
    for (const auto& r : rows) {
        std::cout << csvCell(r.symbol) << ',' << csvCell(r.name) << ',' << r.fitness.value_or("") << ','
                  << r.profit.value_or("") << ',' << (r.trades ? std::to_string(*r.trades) : "");
        if (withOutOfSample) std::cout << ',' << r.outOfSample.value_or("");
        std::cout << "\n";
    }
}

// Characters on the screen: UTF-8 continuation bytes take no column.
std::size_t columns(const std::string& text) {
    // Counts every byte that is not of the form 10xxxxxx, so the two-byte "é" counts as one
    // column; wide characters still count as one.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void printTable(const std::vector<Row>& rows, bool withOutOfSample) {
    // Figures are formatted through DataUtility, so money here reads as it does in the search
    // summary.
    app::Logger logger;
    const app::DataUtility util(logger);
    const auto money = [&](const std::optional<std::string>& text) {
        return text ? util.currencyText(std::strtod(text->c_str(), nullptr)) : std::string("-");
    };
    std::vector<std::vector<std::string>> cells = {{"Symbol", "Name", "Fitness", "Net profit", "Trades"}};
    if (withOutOfSample) cells[0].push_back("Out-of-sample profit");
    for (const auto& r : rows) {
        cells.push_back({r.symbol, r.name,
                         r.fitness ? app::DataUtility::amountText(std::strtod(r.fitness->c_str(), nullptr)) : "-",
                         money(r.profit), r.trades ? std::to_string(*r.trades) : "-"});
        if (withOutOfSample) cells.back().push_back(money(r.outOfSample));
    }
    // Column widths are taken over the header and every row, so each column fits its widest cell.
    std::vector<std::size_t> width(cells[0].size(), 0);
    for (const auto& line : cells)
        for (std::size_t i = 0; i < line.size(); ++i) width[i] = std::max(width[i], columns(line[i]));
    for (const auto& line : cells) {
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::string pad(width[i] - columns(line[i]), ' ');
            // Words to the left, figures to the right.
            text += (i ? "  " : "") + (i < 2 ? line[i] + pad : pad + line[i]);
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        std::cout << text << "\n";
    }
}

} // namespace

int cmdSummary(const Args& args) {
    // The folder is the first positional argument; without one the run is a usage error.
    if (args.positionals().empty()) throw UsageError("missing the results folder DIR");
    const std::string dir = args.positionals().front();
    const Column column = sortColumn(args.get("sort").value_or("fitness"));
    std::error_code ec;
    // A path that is not a folder fails the run before any file is read.
    if (!std::filesystem::is_directory(dir, ec)) throw RunError("cannot read the results folder " + dir);
    std::vector<std::filesystem::path> files;
    // Only regular files directly in the folder whose extension is exactly ".json" are read;
    // subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) files.push_back(entry.path());
    // An error from the directory iterator is checked once, after the loop.
    if (ec) throw RunError("cannot read the results folder " + dir + ": " + ec.message());
    // Files are sorted by path, so rows with equal keys always come out in the same order.
    std::sort(files.begin(), files.end());

    std::vector<Row> rows;
    std::vector<std::string> failures;
    // Files that fail are collected rather than stopping the run: every readable row is still
    // printed, then all failures are raised together with exit code 1.
    for (const auto& file : files) {
        std::string error;
        if (auto row = readRow(file, error))
            rows.push_back(std::move(*row));
        else
            failures.push_back(file.string() + ": " + error);
    }
    sortRows(rows, column);
    const bool withOutOfSample = std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.outOfSample.has_value(); });
    if (args.has("csv"))
        printCsv(rows, withOutOfSample);
    else
        printTable(rows, withOutOfSample);
    if (failures.empty()) return 0;
    std::string message;
    for (const auto& f : failures) message += (message.empty() ? "" : "; ") + f;
    throw RunError(message);
}

} // namespace cli
