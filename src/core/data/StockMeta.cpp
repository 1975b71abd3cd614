/*
 * Reads a MetaStock directory for StockData. readMaster parses EMASTER and then, when present,
 * XMASTER into the master list shared with StockData; stockFind copies one entry into current_;
 * loadData reads the price file of current_'s file number into the DataContainer. The files are
 * memory-mapped and parsed with Spirit classic parsers whose actions fill current_ and push bytes
 * into byteQueue_, which takeNumber folds into a number. storeRecord decides which parsed index
 * records reach the list.
 */
#include "data/StockMeta.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "data/DataContainer.h"
#include "data/DataIntegrity.h"
#include "data/DataStatus.h"
#include "data/DirectoryFiles.h"
#include "data/Mbf.h"

#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_file_iterator.hpp>
#include <boost/spirit/include/classic_loops.hpp>

#include <cassert>
#include <cmath>
#include <sys/stat.h>

namespace qvdata {

namespace sc = boost::spirit::classic;
using Iter = sc::file_iterator<char>;

namespace {

enum class Opened { ok, empty, failed };

// Maps the file; a file of zero bytes cannot be mapped but is readable (and holds nothing).
Opened openMapped(const std::string& path, Iter& first, Iter& last) {
    struct stat st {};
    // Missing paths fail, and so does anything that is not a regular file, such as a directory.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Opened::failed;
    // Opening the file once checks that it can be read before it is mapped.
    if (FILE* f = std::fopen(path.c_str(), "rb"))
        std::fclose(f);
    else
        return Opened::failed;
    if (st.st_size == 0) return Opened::empty;
    first = Iter(path);
    if (!first) return Opened::failed;
    last = first.make_end();
    return Opened::ok;
}

const auto printable = sc::range_p(' ', '~');
const auto alphanumeric = sc::range_p('A', 'Z') | sc::range_p('a', 'z') | sc::range_p('0', '9');
// This matches zero or more NULs, so a field that ends right at the next field still parses.
const auto nulRun = *sc::ch_p('\0');

std::string text(Iter b, Iter e) { return std::string(b, e); }

} // namespace

StockMeta::StockMeta(app::QvConfigMgr& config, DataStatus& status, app::ErrorReporter& errors, MasterList& masterList,
                     DataContainer& data, app::Logger& logger, app::ProgressPulse& pulse)
    : config_(config), status_(status), errors_(errors), masterList_(masterList), data_(data), logger_(logger),
      pulse_(pulse) {}

// The first byte queued becomes the most significant: 0x01 then 0x02 give 258. The queue is
// emptied so the next field starts fresh.
std::uint32_t StockMeta::takeNumber() {
    std::uint32_t value = 0;
    for (unsigned char b : byteQueue_) value = (value << 8) | b;
    byteQueue_.clear();
    return value;
}

// Only the text fields and the queue are cleared, because every record's parse sets the file
// number, field count and time frame again before storeRecord.
void StockMeta::clearRecord() {
    current_.symbol.clear();
    current_.issueName.clear();
    current_.longName.clear();
    byteQueue_.clear();
}

FileOperationResult StockMeta::readMaster() {
    const std::string dir = config_.settings().pathToStock;
    const FileOperationResult e = readEMaster(findFileNoCase(dir, "EMaster"));
    if (e == FileNotFound) {
        app::reportError(errors_, "StockMeta::readMaster (EMaster)", "FileNotFound reported.");
        return FileNotFound;
    }
    if (e == ParseFailed) return ParseFailed;
    if (e != ParseSucceeded) {
        app::reportError(errors_, "StockMeta::readMaster (EMaster)", "Wrong FileOperationResult.");
        return NoResult;
    }
    const FileOperationResult x = readXMaster(findFileNoCase(dir, "XMaster"));
    switch (x) {
    case FileNotFound: return ParseSucceeded; // XMASTER is optional
    case ParseFailed:
        if (app::LogRecord r{logger_.data(), app::level::warn}) r << "XMaster parse failed.\n";
        return ParseFailed;
    case ParseSucceeded:
        if (app::LogRecord r{logger_.data(), app::level::info}) r << "XMaster parse succeeded.\n";
        return ParseSucceeded;
    default:
        app::reportError(errors_, "StockMeta::readMaster (XMaster)", "Wrong FileOperationResult.");
        return NoResult;
    }
}

FileOperationResult StockMeta::readEMaster(const std::string& path) {
    Iter first, last;
    const Opened opened = openMapped(path, first, last);
    // A missing file returns before the list is cleared, so the previous list stays; after this
    // point a failure leaves the list empty or partly filled.
    if (opened == Opened::failed) return FileNotFound;
    masterList_.clear();
    current_ = MasterFileData{};
    byteQueue_.clear();
    if (opened == Opened::empty) return ParseFailed;

    const std::size_t size = static_cast<std::size_t>(last - first);
    if (size < emasterRecordSize) return ParseFailed;
    // The steps of one record, run inside its 192 bytes; what follows the long name is skipped.
    const auto record =
        sc::repeat_p(2)[sc::anychar_p] >>
        sc::anychar_p[([this](char c) { current_.fileNumber = static_cast<unsigned char>(c); })] >> nulRun >>
        sc::anychar_p[([this](char c) { current_.fieldCount = static_cast<unsigned char>(c); })] >>
        sc::repeat_p(4)[sc::anychar_p] >> (*printable)[([this](Iter b, Iter e) { current_.symbol = text(b, e); })] >>
        nulRun >> (*printable)[([this](Iter b, Iter e) { current_.issueName = text(b, e); })] >> nulRun >>
        alphanumeric[([this](Iter b, Iter) { current_.timeFrame = std::string(1, *b); })] >>
        sc::repeat_p(78)[sc::anychar_p] >>
        (*printable)[([this](Iter b, Iter e) { current_.longName = text(b, e); })] >> nulRun;
    // Record 0 is the header. A record needs only a hit, and its fields are found by order rather
    // than offset. In addSecurity's layout they fall at 2 (file number), 6 (field count), 11
    // (symbol), 32 (name), 60 (time frame) and 139 (long name).
    Iter rec = first + static_cast<std::ptrdiff_t>(emasterRecordSize);
    const std::size_t records = (size - emasterRecordSize) / emasterRecordSize;
    for (std::size_t i = 0; i < records; ++i) {
        Iter end = rec + static_cast<std::ptrdiff_t>(emasterRecordSize);
        // A record that does not parse ends the read, and the records stored before it remain.
        if (!sc::parse(rec, end, record).hit) return ParseFailed;
        storeRecord();
        clearRecord();
        rec = end;
    }
    // Trailing bytes that are too few for a record make the read fail, even though every whole
    // record was stored.
    return (size - emasterRecordSize) % emasterRecordSize == 0 ? ParseSucceeded : ParseFailed;
}

FileOperationResult StockMeta::readXMaster(const std::string& path) {
    Iter first, last;
    const Opened opened = openMapped(path, first, last);
    if (opened == Opened::failed) return FileNotFound;
    if (opened == Opened::empty) return ParseFailed;

    const std::size_t size = static_cast<std::size_t>(last - first);
    // This is filled from the header's 16-bit fields at bytes 10, 14 and 18, which addSecurity
    // writes as the record count twice and then one above the highest file number.
    xmasterHeaderNumbers_.clear();
    auto byte = [this](char c) { pushByte(c); };
    const auto le16 = sc::anychar_p[byte] >> sc::anychar_p[byte];
    if (size < xmasterRecordSize) return ParseFailed;
    {
        Iter end = first + static_cast<std::ptrdiff_t>(xmasterRecordSize);
        byteQueue_.clear();
        const auto h = sc::repeat_p(2)[sc::anychar_p] >> sc::str_p("XM") >> sc::repeat_p(6)[sc::anychar_p] >>
                       le16 >> sc::eps_p[([this](Iter, Iter) { xmasterHeaderNumbers_.push_back(takeNumber()); })] >>
                       sc::repeat_p(2)[sc::anychar_p] >> le16 >>
                       sc::eps_p[([this](Iter, Iter) { xmasterHeaderNumbers_.push_back(takeNumber()); })] >>
                       sc::repeat_p(2)[sc::anychar_p] >> le16 >>
                       sc::eps_p[([this](Iter, Iter) { xmasterHeaderNumbers_.push_back(takeNumber()); })] >>
                       sc::repeat_p(130)[sc::anychar_p];
        if (!sc::parse(first, end, h).full) return ParseFailed;
    }
    // Fields at fixed places of each 150-byte record: symbol in bytes 1-15, issue name in
    // 16-61, time frame at 62, file number at 65-66, field bitmask at 70.
    const auto symbolField = (*alphanumeric)[([this](Iter b, Iter e) { current_.symbol = text(b, e); })];
    const auto nameField = (*printable)[([this](Iter b, Iter e) { current_.issueName = text(b, e); })] >> nulRun;
    const auto tail = alphanumeric[([this](Iter b, Iter) { current_.timeFrame = std::string(1, *b); })] >>
                      sc::repeat_p(2)[sc::anychar_p] >> le16 >>
                      sc::eps_p[([this](Iter, Iter) { current_.fileNumber = static_cast<int>(takeNumber()); })] >>
                      sc::repeat_p(3)[sc::anychar_p] >>
                      sc::anychar_p[([this](char c) { fieldBitmask_ = static_cast<unsigned char>(c); })];
    Iter rec = first + static_cast<std::ptrdiff_t>(xmasterRecordSize);
    const std::size_t records = (size - xmasterRecordSize) / xmasterRecordSize;
    for (std::size_t i = 0; i < records; ++i) {
        // The results are ignored because a starred parser always matches and its action always
        // runs. The symbol is taken up to the first byte that is not a letter or digit, and the
        // name up to the first non-printable byte.
        sc::parse(rec + 1, rec + 16, symbolField);
        sc::parse(rec + 16, rec + 62, nameField);
        // Bytes 62 to 70 must parse whole: the time frame at 62, two skipped bytes, the file
        // number at 65, three skipped bytes and the bitmask at 70.
        if (!sc::parse(rec + 62, rec + 71, tail).full) return ParseFailed;
        // A bitmask with n low bits set gives n fields, so 127 gives 7; any other value gives 0,
        // and storeRecord then drops the record.
        switch (fieldBitmask_) {
        case 15: current_.fieldCount = 4; break;
        case 31: current_.fieldCount = 5; break;
        case 63: current_.fieldCount = 6; break;
        case 127: current_.fieldCount = 7; break;
        case 255: current_.fieldCount = 8; break;
        default:
            current_.fieldCount = 0;
            if (app::LogRecord r{logger_.data(), app::level::warn})
                r << "Wrong file type. The file type with identification number " << current_.fileNumber << " is " << 0
                  << "\n";
        }
        storeRecord();
        clearRecord();
        rec += static_cast<std::ptrdiff_t>(xmasterRecordSize);
    }
    return (size - xmasterRecordSize) % xmasterRecordSize == 0 ? ParseSucceeded : ParseFailed;
}

// Drops, with a log entry, each record whose field count is outside 4 to 8 and each intraday
// record marked I; every other record is copied into a new shared entry.
void StockMeta::storeRecord() {
    if (current_.fieldCount < 4 || current_.fieldCount > 8) {
        if (app::LogRecord r{logger_.data(), app::level::warn})
            r << "The record with the identification number of " << current_.fileNumber << " and the name of "
              << current_.issueName << " has the wrong number of data fields."
              << " It should be between 4 and 8 but it is " << current_.fieldCount << "\n";
        return;
    }
    if (current_.timeFrame == "I") {
        if (app::LogRecord r{logger_.data(), app::level::warn})
            r << "In StockMeta::loadMstrDataVec, the security " << current_.issueName
              << " has a time frame character of I that signifies Intraday."
              << " It will not be available for analysis.\n";
        return;
    }
    // An empty long name takes the issue name, so stockFind can compare every entry by its long
    // name.
    if (current_.longName.empty()) current_.longName = current_.issueName;
    masterList_.push_back(std::make_shared<MasterFileData>(current_));
}

// The first entry with the symbol becomes the fallback; an entry whose long name and time frame
// also match wins at once. Example: with ABC/Alpha/D and ABC/Beta/D listed, a request for Beta
// returns the second entry and a request for Gamma returns the first.
FileOperationResult StockMeta::stockFind(const std::string& symbol, const std::string& name,
                                         const std::string& timeFrame) {
    const MasterFileData* found = nullptr;
    for (const auto& entry : masterList_) {
        if (entry->symbol != symbol) continue;
        if (entry->longName == name && entry->timeFrame == timeFrame) {
            found = entry.get();
            break;
        }
        if (!found) found = entry.get();
    }
    if (!found) return StockNotFound;
    // loadData and checkOpeningPrice both work on this copy.
    current_ = *found;
    return StockFound;
}

std::string StockMeta::priceFileName(int fileNumber) {
    // Example: 12 gives f12.dat and 300 gives f300.mwd.
    return "f" + std::to_string(fileNumber) + (fileNumber > 255 ? ".mwd" : ".dat");
}

// Daily records with 4 to 7 fields hold an open from 6 fields up; intraday records with 5 to 8
// fields hold one from 7 up. Any other combination is logged and read without an open.
bool StockMeta::checkOpeningPrice() const {
    const unsigned n = current_.fieldCount;
    const bool intraday = current_.timeFrame == "I";
    if (!intraday && n >= 4 && n <= 7) return n >= 6;
    if (intraday && n >= 5 && n <= 8) return n >= 7;
    if (app::LogRecord r{logger_.data(), app::level::error})
        r << "In StockMeta::checkOpeningPrice, " << "the mstrFileData.fieldCount of " << n
          << "is wrong. Also, the mstrFileData.timeFrame is " << current_.timeFrame << "\n";
    return false;
}

boost::gregorian::date StockMeta::convertDate(double value, DataIntegrity& integrity) {
    using boost::gregorian::date;
    // A value far outside YYYMMDD cannot name a date; it takes the failed-digits path.
    const double shifted = std::isfinite(value) ? std::trunc(value) + 19000000.0 : -1.0;
    try {
        // Example: 1240315.0 becomes 20240315, which is read as 2024-03-15. The value needs eight
        // digits, and an impossible month or day makes the conversion throw, which leads to
        // not_a_date_time.
        if (shifted < 10000000.0 || shifted > 99999999.0) throw std::out_of_range("Date digits out of range");
        const date d = boost::gregorian::from_undelimited_string(std::to_string(static_cast<long>(shifted)));
        if (d.is_special()) integrity.report({}, 0, "Bad date in the data file.");
        return d;
    } catch (const std::exception& e) {
        integrity.report(std::string("Exception caught from date conversion in StockMeta::convertDate: ") + e.what(),
                         app::level::warn, "Bad date in the data file produced an exception.");
        return date(boost::date_time::not_a_date_time);
    }
}

FileOperationResult StockMeta::loadData() {
    // The caller empties the container first, as StockData::readData does.
    assert(data_.empty() && "datacontainer.verifyVectorEmpty()");
    const std::string path = findFileNoCase(config_.settings().pathToStock, priceFileName(current_.fileNumber));
    Iter first, last;
    const Opened opened = openMapped(path, first, last);
    if (opened == Opened::failed) return FileNotFound;
    // Any bar that DataIntegrity refuses sets this flag, and BadData then outranks every other
    // result.
    errorFlag_ = false;
    DataIntegrity integrity(status_, pulse_, config_, logger_, boost::gregorian::day_clock::local_day());

    const std::size_t fields = current_.fieldCount;
    const std::size_t recordSize = fields * 4;
    const std::size_t size = opened == Opened::ok ? static_cast<std::size_t>(last - first) : 0;
    // A record must be large enough to hold the date, and the guard also keeps recordSize - 4
    // below from wrapping. An empty file skips straight to ParseFailed.
    bool full = size >= recordSize && recordSize >= 4;
    if (full) {
        // Header: skip 2, the 16-bit record count, skip the rest of the record.
        byteQueue_.clear();
        const auto header = sc::repeat_p(2)[sc::anychar_p] >> sc::anychar_p[([this](char c) { pushByte(c); })] >>
                            sc::anychar_p[([this](char c) { pushByte(c); })] >>
                            sc::repeat_p(recordSize - 4)[sc::anychar_p];
        full = sc::parse(first, first + static_cast<std::ptrdiff_t>(recordSize), header).full;
        // The header's count only sizes the reservation; the loop reads every whole record the
        // file holds.
        recordCount_ = takeNumber();
    }
    if (full) {
        // Room for the bars the header claims, never more than the file can hold.
        const std::size_t records = size / recordSize - 1;
        data_.reserve(std::min<std::size_t>(recordCount_, records));
        const bool withOpen = checkOpeningPrice();
        // These are the element codes in file order after the date, as addSecurity writes them: 5
        // fields give H L C V, 6 give O H L C V, and 7 give O H L C V I.
        std::vector<char> elems;
        if (withOpen) elems.push_back('O');
        elems.insert(elems.end(), {'H', 'L', 'C'});
        if (fields >= 5) elems.push_back('V');
        if (fields == 7) elems.push_back('I');

        StockPriceData* bar = nullptr;
        std::size_t elemIndex = 0;
        auto byte = [this](char c) { pushByte(c); };
        // The actions reach the bar being built through bar and elemIndex, which are captured by
        // reference, so the loop resets both before each record.
        auto dateAction = [&](Iter, Iter) { bar->date = convertDate(mbf::toDouble(takeNumber()), integrity); };
        auto elemAction = [&](Iter, Iter) {
            const char code = elems[elemIndex++];
            const double v = mbf::toDouble(takeNumber());
            bar->setDataElem(code, code == 'V' ? v * 100 : v);
        };
        const auto field = sc::repeat_p(4)[sc::anychar_p[byte]];
        // Each field pushes its 4 bytes, and the action attached to the field folds them with
        // takeNumber.
        const auto record = (field >> sc::eps_p)[dateAction] >>
                            sc::repeat_p(elems.size())[(field >> sc::eps_p)[elemAction]];
        Iter rec = first + static_cast<std::ptrdiff_t>(recordSize);
        for (std::size_t i = 0; i < records; ++i) {
            auto shared = std::make_shared<StockPriceData>(&logger_);
            bar = shared.get();
            elemIndex = 0;
            Iter end = rec + static_cast<std::ptrdiff_t>(recordSize);
            if (!sc::parse(rec, end, record).hit) { // cannot happen: the record holds every field read
                full = false;
                break;
            }
            // A refused bar is dropped and the load ends as BadData, while the bars that passed
            // are kept.
            if (integrity.VerifyData(*bar))
                data_.addBar(std::move(shared));
            else
                errorFlag_ = true;
            rec = end;
        }
        // A partial record at the end makes the load ParseFailed, even though every whole record
        // was read.
        full = full && size % recordSize == 0;
    }
    integrity.finish();
    data_.setFullRange();
    if (errorFlag_) return BadData;
    if (full && data_.empty()) {
        // A sound file without a single bar cannot be searched; say so rather than load nothing.
        status_.post("The data file contains no bars of data.");
        return BadData;
    }
    return full ? ParseSucceeded : ParseFailed;
}

} // namespace qvdata
