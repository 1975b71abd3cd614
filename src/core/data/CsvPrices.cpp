/*
 * Reads a CSV price file line by line. The header line fixes which cell holds each of the six used
 * columns, and every later non-blank line becomes one CsvBar. A CsvError naming the file and line
 * is thrown at the first cell that cannot be read. splitLine turns a line into trimmed cells,
 * sameName matches header names and toNumber reads the price and volume cells. The bars are sorted
 * by date only after the whole file is read.
 */
#include "data/CsvPrices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace qvdata {

namespace {

// Cells separated by commas; a cell may be enclosed in double quotes (a doubled quote inside
// stands for one). Blanks around a cell are not part of it.
std::vector<std::string> splitLine(const std::string& line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                cells.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                cells.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"' && cells.back().find_first_not_of(' ') == std::string::npos) {
            cells.back().clear();
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    for (auto& c : cells) {
        while (!c.empty() && (c.back() == ' ' || c.back() == '\r')) c.pop_back();
        while (!c.empty() && c.front() == ' ') c.erase(c.begin());
    }
    return cells;
}

bool sameName(const std::string& a, const char* b) {
    // The four-iterator std::equal also requires equal lengths.
    return std::equal(a.begin(), a.end(), b, b + std::strlen(b), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool toNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod must consume the whole cell, and infinities or NaN are refused.
    return *end == '\0' && std::isfinite(value);
}

} // namespace

std::vector<CsvBar> readCsvPrices(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CsvError("cannot open " + path);
    std::string line;
    if (!std::getline(in, line)) throw CsvError(path + ": line 1: no header line");
    // Spreadsheet programs begin a UTF-8 file with a byte-order mark.
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const auto header = splitLine(line);
    static const std::array<const char*, 6> names = {"Date", "Open", "High", "Low", "Close", "Volume"};
    std::array<std::size_t, 6> column{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // When a name appears twice in the header, the first cell of that name wins.
        const auto it = std::find_if(header.begin(), header.end(), [&](const std::string& h) { return sameName(h, names[i]); });
        if (it == header.end()) throw CsvError(path + ": line 1: no column " + names[i]);
        column[i] = static_cast<std::size_t>(it - header.begin());
    }
    std::vector<CsvBar> bars;
    // Line numbers count blank lines too, so messages match the file.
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
            // from_simple_string also takes other spellings. This shape test keeps to YYYY-MM-DD,
            // and a bad month or day then throws from the library.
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
    // A stable sort keeps bars of the same date in file order, so repeated dates reach the later
    // checks.
    std::stable_sort(bars.begin(), bars.end(), [](const CsvBar& a, const CsvBar& b) { return a.date < b.date; });
    return bars;
}

} // namespace qvdata
