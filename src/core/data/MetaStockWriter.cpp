#include "data/MetaStockWriter.h"

#include "data/DirectoryFiles.h"
#include "data/Mbf.h"
#include "data/StockMeta.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace qvdata {

namespace {

using Bytes = std::vector<unsigned char>;
constexpr std::size_t eSize = StockMeta::emasterRecordSize;
constexpr std::size_t xSize = StockMeta::xmasterRecordSize;
constexpr int lastEmasterNumber = 255;

Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAtomically(const std::string& path, const Bytes& bytes) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::remove(temp.c_str());
            throw WriteError("cannot write " + path);
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw WriteError("cannot write " + path);
    }
}

void put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<unsigned char>(v & 0xFF);
    b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}
unsigned get16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
void putText(Bytes& b, std::size_t at, const std::string& text) { std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at)); }

std::uint32_t yyyymmdd(const boost::gregorian::date& d) {
    return static_cast<std::uint32_t>(d.year() * 10000 + d.month() * 100 + d.day());
}
// The price files' date: YYYMMDD with YYY = year - 1900.
double yyymmdd(const boost::gregorian::date& d) { return static_cast<double>(yyyymmdd(d)) - 19000000.0; }

std::uint32_t mbfOf(double value, const char* what, const boost::gregorian::date& d) {
    if (auto bits = mbf::fromDouble(value)) return *bits;
    throw WriteError(std::string("the ") + what + " of " + boost::gregorian::to_iso_extended_string(d) +
                     " cannot be held in the price file");
}

unsigned bitmaskOf(unsigned fields) { return (1u << fields) - 1u; }

bool printableText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= ' ' && c <= '~'; });
}
bool alphanumericText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

Bytes priceFile(const NewSecurity& s, const std::vector<CsvBar>& bars) {
    const std::size_t record = s.fieldCount * 4;
    Bytes out(record * (bars.size() + 1), 0);
    put16(out, 2, static_cast<unsigned>(bars.size() + 1));
    std::size_t at = record;
    for (const auto& bar : bars) {
        std::vector<std::uint32_t> fields{mbfOf(yyymmdd(bar.date), "date", bar.date)};
        if (s.fieldCount >= 6) fields.push_back(mbfOf(bar.open, "open", bar.date));
        fields.push_back(mbfOf(bar.high, "high", bar.date));
        fields.push_back(mbfOf(bar.low, "low", bar.date));
        fields.push_back(mbfOf(bar.close, "close", bar.date));
        fields.push_back(mbfOf(bar.volume / 100.0, "volume", bar.date)); // the reader multiplies by 100
        if (s.fieldCount == 7) fields.push_back(0u);                     // open interest
        for (std::size_t i = 0; i < fields.size(); ++i) put32(out, at + 4 * i, fields[i]);
        at += record;
    }
    return out;
}

} // namespace

int addSecurity(const std::string& dirIn, const NewSecurity& s, const std::vector<CsvBar>& bars) {
    if (s.fieldCount < 5 || s.fieldCount > 7) throw WriteError("the field count must be 5, 6 or 7");
    if (bars.empty()) throw WriteError("no bars to write");
    if (bars.size() + 1 > 0xFFFF) throw WriteError("too many bars for one price file");
    if (!printableText(s.name)) throw WriteError("the name must be printable ASCII");
    const std::string dir = withSeparator(dirIn);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) throw WriteError("cannot create the directory " + dir);

    const std::string emasterPath = findFileNoCase(dir, "EMASTER");
    const std::string xmasterPath = findFileNoCase(dir, "XMASTER");
    Bytes emaster = std::filesystem::exists(emasterPath, ec) ? readAll(emasterPath) : Bytes(eSize, 0);
    Bytes xmaster = std::filesystem::exists(xmasterPath, ec) ? readAll(xmasterPath) : Bytes();
    if (emaster.size() < eSize || emaster.size() % eSize != 0) throw WriteError(emasterPath + " is not a whole EMASTER");
    if (!xmaster.empty() && (xmaster.size() < xSize || xmaster.size() % xSize != 0 || xmaster[2] != 'X' || xmaster[3] != 'M'))
        throw WriteError(xmasterPath + " is not a whole XMASTER");

    std::set<int> used;
    for (std::size_t at = eSize; at < emaster.size(); at += eSize) used.insert(emaster[at + 2]);
    for (std::size_t at = xSize; at < xmaster.size(); at += xSize) used.insert(static_cast<int>(get16(xmaster, at + 65)));
    const int number = s.fileNumber ? *s.fileNumber : (used.empty() ? 1 : *used.rbegin() + 1);
    if (number < 1 || number > 0xFFFF) throw WriteError("file number " + std::to_string(number) + " is out of range");
    if (used.count(number)) throw WriteError("file number " + std::to_string(number) + " is already in use");
    const bool extended = number > lastEmasterNumber;
    if (s.symbol.empty() || s.symbol.size() > (extended ? 15u : 14u) ||
        !(extended ? alphanumericText(s.symbol) : printableText(s.symbol)))
        throw WriteError(extended ? "the symbol must be 1 to 15 letters or digits"
                                  : "the symbol must be 1 to 14 printable characters");
    const std::string shortName = s.name.substr(0, extended ? 45 : 16);
    const std::string longName = s.name.substr(0, 52);
    const auto first = bars.front().date, last = bars.back().date;

    const Bytes prices = priceFile(s, bars);
    if (!extended) {
        Bytes rec(eSize, 0);
        rec[0] = '6';
        rec[1] = '6';
        rec[2] = static_cast<unsigned char>(number);
        rec[6] = static_cast<unsigned char>(s.fieldCount);
        rec[7] = static_cast<unsigned char>(bitmaskOf(s.fieldCount));
        putText(rec, 11, s.symbol);
        putText(rec, 32, shortName);
        rec[60] = 'D';
        put32(rec, 64, std::bit_cast<std::uint32_t>(static_cast<float>(yyymmdd(first))));
        put32(rec, 72, std::bit_cast<std::uint32_t>(static_cast<float>(yyymmdd(last))));
        put32(rec, 126, yyyymmdd(first));
        if (longName.size() > shortName.size()) putText(rec, 139, longName);
        emaster.insert(emaster.end(), rec.begin(), rec.end());
        const std::size_t count = emaster.size() / eSize - 1;
        if (count > 0xFF) throw WriteError("EMASTER is full");
        emaster[0] = static_cast<unsigned char>(count);
        emaster[2] = static_cast<unsigned char>(std::max<unsigned>(emaster[2], static_cast<unsigned>(number)));
    } else {
        if (xmaster.empty()) {
            xmaster.assign(xSize, 0);
            xmaster[0] = 0x5D;
            xmaster[1] = 0xFE;
            xmaster[2] = 'X';
            xmaster[3] = 'M';
        }
        Bytes rec(xSize, 0);
        rec[0] = 0x01;
        putText(rec, 1, s.symbol);
        putText(rec, 16, shortName);
        rec[62] = 'D';
        put16(rec, 65, static_cast<unsigned>(number));
        rec[70] = static_cast<unsigned char>(bitmaskOf(s.fieldCount));
        put32(rec, 80, yyyymmdd(first));
        put32(rec, 104, yyyymmdd(first));
        put32(rec, 108, yyyymmdd(last));
        put32(rec, 116, yyyymmdd(last));
        xmaster.insert(xmaster.end(), rec.begin(), rec.end());
        const unsigned count = static_cast<unsigned>(xmaster.size() / xSize - 1);
        put16(xmaster, 10, count);
        put16(xmaster, 14, count);
        put16(xmaster, 18, std::max(get16(xmaster, 18), static_cast<unsigned>(number + 1)));
    }
    writeAtomically(dir + StockMeta::priceFileName(number), prices);
    if (extended)
        writeAtomically(xmasterPath, xmaster);
    else
        writeAtomically(emasterPath, emaster);
    // A directory needs an EMASTER even when every security is in XMASTER.
    if (!std::filesystem::exists(emasterPath, ec)) writeAtomically(emasterPath, emaster);
    return number;
}

} // namespace qvdata
