/*
 * Builds the new price file and index record wholly in memory and only then writes them. Each bar
 * is turned into MBF fields and read back through the same conversion and BarChecks the reader
 * applies, so a bar the reader would refuse stops the call before any file is touched. The
 * existing EMASTER and XMASTER are read whole, checked, extended by one record and rewritten. Undo
 * records every directory and file it creates or replaces, and restores them newest first unless
 * commit is reached.
 */
#include "data/MetaStockWriter.h"

#include "data/BarChecks.h"
#include "data/DirectoryFiles.h"
#include "data/Mbf.h"
#include "data/StockMeta.h"
#include "data/StockPriceData.h"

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
// File numbers up to this go into EMASTER with a .dat price file; higher ones go into XMASTER with
// a .mwd file, the same split StockMeta::priceFileName makes.
constexpr int lastEmasterNumber = 255;

Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a sibling .tmp file and renames it over path, so on success path holds the complete new
// contents; on any failure the temporary file is removed and WriteError thrown.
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

// Integers are stored little-endian: put16 of 258 writes 0x02 then 0x01.
void put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<unsigned char>(v & 0xFF);
    b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}
unsigned get16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
// There is no bounds check; every caller cuts its text to the room its field has in the record.
void putText(Bytes& b, std::size_t at, const std::string& text) { std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at)); }

std::uint32_t yyyymmdd(const boost::gregorian::date& d) {
    return static_cast<std::uint32_t>(d.year() * 10000 + d.month() * 100 + d.day());
}
// The price files' date: YYYMMDD with YYY = year - 1900.
double yyymmdd(const boost::gregorian::date& d) { return static_cast<double>(yyyymmdd(d)) - 19000000.0; }

// A value MBF cannot hold becomes a BarError naming the field, the bar's date and its CSV line.
std::uint32_t mbfOf(double value, const char* what, const CsvBar& bar) {
    if (auto bits = mbf::fromDouble(value)) return *bits;
    throw BarError(bar.line, std::string("the ") + what + " of " + boost::gregorian::to_iso_extended_string(bar.date) +
                                 " cannot be held in the price file");
}

// Sets the low `fields` bits: 5 gives 31, 6 gives 63 and 7 gives 127, the values readXMaster maps
// back to field counts.
unsigned bitmaskOf(unsigned fields) { return (1u << fields) - 1u; }

// These use the same ranges as the reader's printable and alphanumeric parsers, so any text that
// passes is read back whole.
bool printableText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= ' ' && c <= '~'; });
}
bool alphanumericText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// The fields of one bar as the price file holds them, in file order.
std::vector<std::uint32_t> fieldsOf(const NewSecurity& s, const CsvBar& bar) {
    std::vector<std::uint32_t> fields{mbfOf(yyymmdd(bar.date), "date", bar)};
    if (s.fieldCount >= 6) fields.push_back(mbfOf(bar.open, "open", bar));
    fields.push_back(mbfOf(bar.high, "high", bar));
    fields.push_back(mbfOf(bar.low, "low", bar));
    fields.push_back(mbfOf(bar.close, "close", bar));
    // Example: a volume of 1234500 is stored as 12345.
    fields.push_back(mbfOf(bar.volume / 100.0, "volume", bar)); // the reader multiplies by 100
    if (s.fieldCount == 7) fields.push_back(0u);                 // open interest
    return fields;
}

// The bar the reader will make of those fields.
StockPriceData readBack(const NewSecurity& s, const CsvBar& bar, const std::vector<std::uint32_t>& fields) {
    StockPriceData back;
    back.date = bar.date;
    // Index 0 is the date, which is not decoded here: the bar's own date is kept, and its range is
    // checked separately in priceFile.
    std::size_t i = 1;
    if (s.fieldCount >= 6) back.open = mbf::toDouble(fields[i++]);
    back.high = mbf::toDouble(fields[i++]);
    back.low = mbf::toDouble(fields[i++]);
    back.close = mbf::toDouble(fields[i++]);
    back.volume = mbf::toDouble(fields[i++]) * 100;
    if (s.fieldCount == 7) back.openInterest = 0.0;
    return back;
}

// The price file; refuses the first bar that the reader's checks would fault.
Bytes priceFile(const NewSecurity& s, const std::vector<CsvBar>& bars, boost::gregorian::date today) {
    // Each field takes 4 bytes. The first record is the header, whose only non-zero field is the
    // 16-bit count at byte 2, which is the number of bars plus one for the header.
    const std::size_t record = s.fieldCount * 4;
    Bytes out(record * (bars.size() + 1), 0);
    put16(out, 2, static_cast<unsigned>(bars.size() + 1));
    // The writer marks every security daily, so the reader checks gaps and repeated dates.
    BarChecks checks(today + boost::gregorian::days(2), true);
    std::size_t at = record;
    // Example for the date limit: 2024-03-15 gives 1240315, far below 2^24 = 16777216, and a
    // single holds every integer below that exactly.
    for (const auto& bar : bars) {
        // Dates before 1900 or beyond what a single holds exactly do not read back.
        if (bar.date.is_special() || bar.date.year() < 1900 || yyymmdd(bar.date) >= 16777216.0)
            throw BarError(bar.line, "the date " + boost::gregorian::to_iso_extended_string(bar.date) +
                                         " cannot be held in the price file");
        const auto fields = fieldsOf(s, bar);
        // Each bar is judged as it will read back, after rounding to a single and the volume's
        // division by 100. One BarChecks object runs over all the bars in order, so each bar is
        // also judged against the ones before it.
        const auto faults = checks.check(readBack(s, bar, fields));
        if (!faults.empty())
            throw BarError(bar.line, faults.front().text + " (the reader refuses such a bar)");
        for (std::size_t i = 0; i < fields.size(); ++i) put32(out, at + 4 * i, fields[i]);
        at += record;
    }
    return out;
}

// Files written so far, put back as they were when a later step fails.
class Undo {
public:
    // The undo runs only if commit was never reached. It takes the steps newest first and ignores
    // errors. Removing a directory that is not empty fails, so a directory that has gained other
    // contents stays.
    ~Undo() {
        if (done_) return;
        for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
            std::error_code ec;
            if (it->directory)
                std::filesystem::remove(it->path, ec); // only when still empty
            else if (it->before)
                writeBack(it->path, *it->before);
            else
                std::filesystem::remove(it->path, ec);
        }
    }
    // This must run before create_directories, because only paths that do not exist yet are
    // recorded; existing folders are never removed.
    void createdDirectories(const std::string& dir) {
        // The missing folders of dir, outermost first, so they go innermost first.
        std::vector<std::string> missing;
        std::error_code ec;
        std::filesystem::path p = std::filesystem::path(dir).lexically_normal();
        // Example: for /data/ms/new/ with only /data existing, missing becomes /data/ms/new then
        // /data/ms, and undo removes them in that order.
        if (!p.has_filename()) p = p.parent_path();
        for (; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
            missing.push_back(p.string());
            // A root is its own parent, so this ends the walk when even the root is missing; a
            // relative path ends when parent_path returns an empty path.
            if (p == p.parent_path()) break;
        }
        std::filesystem::create_directories(dir, ec);
        // The steps are recorded before the check below, so directories made by a
        // create_directories that stopped part way are still removed.
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) steps_.push_back({*it, std::nullopt, true});
        if (!std::filesystem::is_directory(dir, ec)) throw WriteError("cannot create the directory " + dir);
    }
    // The old contents are saved first so that undo can put them back. The step is recorded only
    // after writeAtomically succeeds, because a failed write leaves the file as it was.
    void write(const std::string& path, const Bytes& bytes) {
        std::error_code ec;
        std::optional<Bytes> before;
        if (std::filesystem::exists(path, ec)) before = readAll(path);
        writeAtomically(path, bytes);
        steps_.push_back({path, std::move(before), false});
    }
    void commit() { done_ = true; }

private:
    // This is called from the destructor, so a failed restore is ignored rather than thrown.
    static void writeBack(const std::string& path, const Bytes& bytes) {
        try {
            writeAtomically(path, bytes);
        } catch (const WriteError&) {
        }
    }
    struct Step {
        std::string path;
        std::optional<Bytes> before;
        bool directory;
    };
    std::vector<Step> steps_;
    bool done_ = false;
};

} // namespace

// Validation, the choice of file number and the building of every byte all come before Undo is
// created, so a throw up to that point leaves the disk as it was.
int addSecurity(const std::string& dirIn, const NewSecurity& s, const std::vector<CsvBar>& bars,
                boost::gregorian::date today) {
    if (s.fieldCount < 5 || s.fieldCount > 7) throw WriteError("the field count must be 5, 6 or 7");
    if (bars.empty()) throw WriteError("no bars to write");
    // The header's record count is a 16-bit field that holds the bars plus the header.
    if (bars.size() + 1 > 0xFFFF) throw WriteError("too many bars for one price file");
    // An empty name would let the index's time frame letter be read as the name.
    if (s.name.empty() || !printableText(s.name)) throw WriteError("the name must be 1 or more printable ASCII characters");
    const std::string dir = withSeparator(dirIn);
    std::error_code ec;
    if (std::filesystem::exists(dirIn, ec) && !std::filesystem::is_directory(dirIn, ec))
        throw WriteError(dirIn + " is not a directory");

    const std::string emasterPath = findFileNoCase(dir, "EMASTER");
    const std::string xmasterPath = findFileNoCase(dir, "XMASTER");
    // A missing EMASTER starts as one zeroed header record, so a fresh directory gets one. A
    // missing XMASTER stays empty until an extended record needs its header.
    Bytes emaster = std::filesystem::exists(emasterPath, ec) ? readAll(emasterPath) : Bytes(eSize, 0);
    Bytes xmaster = std::filesystem::exists(xmasterPath, ec) ? readAll(xmasterPath) : Bytes();
    if (emaster.size() < eSize || emaster.size() % eSize != 0) throw WriteError(emasterPath + " is not a whole EMASTER");
    // XMASTER must carry XM at bytes 2 and 3, the same mark that readXMaster requires.
    if (!xmaster.empty() && (xmaster.size() < xSize || xmaster.size() % xSize != 0 || xmaster[2] != 'X' || xmaster[3] != 'M'))
        throw WriteError(xmasterPath + " is not a whole XMASTER");

    std::set<int> used;
    // Record 0 is the header. An EMASTER record holds its number in byte 2, and an XMASTER record
    // holds it in the 16-bit field at byte 65.
    for (std::size_t at = eSize; at < emaster.size(); at += eSize) used.insert(emaster[at + 2]);
    for (std::size_t at = xSize; at < xmaster.size(); at += xSize) used.insert(static_cast<int>(get16(xmaster, at + 65)));
    // Example: with 1, 2 and 7 in use the new number is 8; if the highest is 255, the new number
    // is 256, which goes into XMASTER.
    const int number = s.fileNumber ? *s.fileNumber : (used.empty() ? 1 : *used.rbegin() + 1);
    if (number < 1 || number > 0xFFFF) throw WriteError("file number " + std::to_string(number) + " is out of range");
    if (used.count(number)) throw WriteError("file number " + std::to_string(number) + " is already in use");
    const bool extended = number > lastEmasterNumber;
    // Extended symbols are limited to letters and digits because readXMaster's symbol parser stops
    // at the first other character.
    if (s.symbol.empty() || s.symbol.size() > (extended ? 15u : 14u) ||
        !(extended ? alphanumericText(s.symbol) : printableText(s.symbol)))
        throw WriteError(extended ? "the symbol must be 1 to 15 letters or digits"
                                  : "the symbol must be 1 to 14 printable characters");
    // Another index (an old MASTER, say) may own a price file of that number: never replace it.
    const std::string pricePath = findFileNoCase(dir, StockMeta::priceFileName(number));
    // exists follows links, so it reports false for a dangling link; is_symlink catches that case
    // too.
    if (std::filesystem::exists(pricePath, ec) || std::filesystem::is_symlink(pricePath, ec))
        throw WriteError(pricePath + " already exists");
    // Byte 0 of the header holds the record count in one byte, so EMASTER can hold at most 255
    // records.
    if (!extended && emaster.size() / eSize > 0xFF) throw WriteError("EMASTER is full");
    // The short name fits EMASTER bytes 32 to 47 or XMASTER bytes 16 to 60, and the long name ends
    // by byte 190 of the 192-byte EMASTER record.
    const std::string shortName = s.name.substr(0, extended ? 45 : 16);
    const std::string longName = s.name.substr(0, 52);
    const auto first = bars.front().date, last = bars.back().date;

    const Bytes prices = priceFile(s, bars, today);
    if (!extended) {
        Bytes rec(eSize, 0);
        rec[0] = '6';
        rec[1] = '6';
        rec[2] = static_cast<unsigned char>(number);
        rec[6] = static_cast<unsigned char>(s.fieldCount);
        rec[7] = static_cast<unsigned char>(bitmaskOf(s.fieldCount));
        putText(rec, 11, s.symbol);
        // The reader finds the fields by order. It reads the name up to the first non-printable
        // byte, skips the NULs and takes the next byte as the time frame, so the zeros up to 'D'
        // at 60 matter. In the same way, bytes 3 to 5 stay zero so the field count is read at 6.
        putText(rec, 32, shortName);
        rec[60] = 'D';
        put32(rec, 64, std::bit_cast<std::uint32_t>(static_cast<float>(yyymmdd(first))));
        put32(rec, 72, std::bit_cast<std::uint32_t>(static_cast<float>(yyymmdd(last))));
        put32(rec, 126, yyyymmdd(first));
        // The long name is written only when it adds something; otherwise the reader uses the
        // issue name as the long name.
        if (longName.size() > shortName.size()) putText(rec, 139, longName);
        emaster.insert(emaster.end(), rec.begin(), rec.end());
        // The header keeps the record count in byte 0 and the highest file number in byte 2.
        emaster[0] = static_cast<unsigned char>(emaster.size() / eSize - 1);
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
        // The 16-bit header fields at bytes 10 and 14 take the record count, and the one at 18
        // takes one above the highest file number; readXMaster reads these three fields.
        const unsigned count = static_cast<unsigned>(xmaster.size() / xSize - 1);
        put16(xmaster, 10, count);
        put16(xmaster, 14, count);
        put16(xmaster, 18, std::max(get16(xmaster, 18), static_cast<unsigned>(number + 1)));
    }

    // Everything is checked: now write, undoing every step when one fails.
    Undo undo;
    // The price file is written before the index, so no index record ever names a price file that
    // has not yet been written.
    undo.createdDirectories(dir);
    undo.write(dir + StockMeta::priceFileName(number), prices);
    if (extended)
        undo.write(xmasterPath, xmaster);
    else
        undo.write(emasterPath, emaster);
    // A directory needs an EMASTER even when every security is in XMASTER.
    if (!std::filesystem::exists(emasterPath, ec)) undo.write(emasterPath, emaster);
    undo.commit();
    return number;
}

} // namespace qvdata
