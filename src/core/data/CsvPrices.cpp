#include "data/CsvPrices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace qvdata {

namespace {

std::vector<std::string> splitLine(const std::string& line) {
    std::vector<std::string> cells;
    std::string::size_type start = 0;
    while (true) {
        const auto comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    for (auto& c : cells) {
        while (!c.empty() && (c.back() == ' ' || c.back() == '\r')) c.pop_back();
        while (!c.empty() && c.front() == ' ') c.erase(c.begin());
    }
    return cells;
}

bool toNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

} // namespace

std::vector<CsvBar> readCsvPrices(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CsvError("cannot open " + path);
    std::string line;
    if (!std::getline(in, line)) throw CsvError(path + ": line 1: no header line");
    const auto header = splitLine(line);
    static const std::array<const char*, 6> names = {"Date", "Open", "High", "Low", "Close", "Volume"};
    std::array<std::size_t, 6> column{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto it = std::find(header.begin(), header.end(), names[i]);
        if (it == header.end()) throw CsvError(path + ": line 1: no column " + names[i]);
        column[i] = static_cast<std::size_t>(it - header.begin());
    }
    std::vector<CsvBar> bars;
    for (std::size_t lineNo = 2; std::getline(in, line); ++lineNo) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        const auto cells = splitLine(line);
        const std::string where = path + ": line " + std::to_string(lineNo) + ": ";
        if (cells.size() != header.size())
            throw CsvError(where + std::to_string(cells.size()) + " columns, the header has " + std::to_string(header.size()));
        CsvBar bar{};
        bar.line = lineNo;
        try {
            const std::string& d = cells[column[0]];
            if (d.size() != 10 || d[4] != '-' || d[7] != '-') throw std::invalid_argument(d);
            bar.date = boost::gregorian::from_simple_string(d);
        } catch (const std::exception&) {
            throw CsvError(where + "bad date '" + cells[column[0]] + "'");
        }
        double* fields[] = {&bar.open, &bar.high, &bar.low, &bar.close, &bar.volume};
        for (std::size_t i = 0; i < 5; ++i)
            if (!toNumber(cells[column[i + 1]], *fields[i]))
                throw CsvError(where + "bad " + names[i + 1] + " '" + cells[column[i + 1]] + "'");
        bars.push_back(bar);
    }
    std::stable_sort(bars.begin(), bars.end(), [](const CsvBar& a, const CsvBar& b) { return a.date < b.date; });
    return bars;
}

} // namespace qvdata
