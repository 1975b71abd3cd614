/*
 * Builds EMASTER, XMASTER and price-file images as strings, which tests write to disk and then
 * load. mbf encodes each number, put32 stores it little-endian, and the record builders place
 * symbol, name, time frame and file number at fixed offsets in zero-filled records. Each index
 * begins with a header record, and every price file begins with a header record that carries the
 * record count.
 */
#pragma once
// Builders of MetaStock files byte by byte, for tests. MBF numbers are made from the format's
// own definition (value = 0.1mmm...b x 2^(exponent byte - 128), sign in bit 23), not from the
// converter under test.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace metastock_bytes {

// Worked for 10: frexp gives 0.625 x 2^4, so the exponent byte is 132 (0x84). ldexp(0.625, 24) is
// 0xA00000, and the mask drops its leading 1 to leave 0x200000, giving 0x84200000. Zero returns
// early because frexp(0) sets e to 0, which would give a nonzero exponent byte of 128. Mantissa
// bits past 24 are truncated, not rounded.
inline std::uint32_t mbf(double v) {
    if (v == 0) return 0;
    int e = 0;
    const double m = std::frexp(std::fabs(v), &e); // |v| = m * 2^e, m in [0.5, 1)
    const auto mantissa = static_cast<std::uint32_t>(std::ldexp(m, 24)) & 0x7FFFFFu;
    return (static_cast<std::uint32_t>(e + 128) << 24) | ((v < 0 ? 1u : 0u) << 23) | mantissa;
}

// Stores the low byte first. s must already hold bytes at..at+3, since operator[] does not grow
// the string.
inline void put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// This overwrites in place, so the string keeps its length as long as t ends inside it.
inline void putText(std::string& s, std::size_t at, const std::string& t) { s.replace(at, t.size(), t); }

struct ERecord {
    int fileNumber;
    int fieldCount;
    std::string symbol, name;
    char timeFrame = 'D';
    std::string longName = {};
};

// One 192-byte record: bytes 0 and 1 are '6', the file number is a single byte at 2, the field
// count is at 6, and then come symbol at 11, name at 32, time frame at 60 and long name at 139.
inline std::string emasterRecord(const ERecord& r) {
    std::string rec(192, '\0');
    rec[0] = rec[1] = '6';
    rec[2] = static_cast<char>(r.fileNumber);
    rec[6] = static_cast<char>(r.fieldCount);
    rec[7] = static_cast<char>(0x7F);
    putText(rec, 11, r.symbol);
    putText(rec, 32, r.name);
    rec[60] = r.timeFrame;
    putText(rec, 139, r.longName);
    return rec;
}

// The 192-byte header's first byte holds the number of records that follow it.
inline std::string emaster(const std::vector<ERecord>& records) {
    std::string out(192, '\0');
    out[0] = static_cast<char>(records.size());
    for (const auto& r : records) out += emasterRecord(r);
    return out;
}

struct XRecord {
    int fileNumber;
    unsigned bitmask;
    std::string symbol, name;
    char timeFrame = 'D';
};

// The 150-byte header carries 0x5D 0xFE and then the magic text. In each record the file number is
// split little-endian over bytes 65 and 66, so numbers above 255 fit.
inline std::string xmaster(const std::vector<XRecord>& records, const std::string& magic = "XM") {
    std::string out(150, '\0');
    out[0] = static_cast<char>(0x5D);
    out[1] = static_cast<char>(0xFE);
    putText(out, 2, magic);
    for (const auto& r : records) {
        std::string rec(150, '\0');
        rec[0] = 1;
        putText(rec, 1, r.symbol);
        putText(rec, 16, r.name);
        rec[62] = r.timeFrame;
        rec[65] = static_cast<char>(r.fileNumber & 0xFF);
        rec[66] = static_cast<char>(r.fileNumber >> 8);
        rec[70] = static_cast<char>(r.bitmask);
        out += rec;
    }
    return out;
}

// One record per row; each row holds the fields in file order, the date as YYYMMDD.
inline std::string priceFile(int fieldCount, const std::vector<std::vector<double>>& rows, int headerCount = -1) {
    // Each field takes four bytes, so the header record is as long as one price record.
    const std::size_t len = static_cast<std::size_t>(fieldCount) * 4;
    std::string out(len, '\0');
    // By default the header counts itself as a record: three rows give 4. headerCount lets a test
    // store a count that does not match the rows.
    const int count = headerCount >= 0 ? headerCount : static_cast<int>(rows.size()) + 1;
    out[2] = static_cast<char>(count & 0xFF);
    out[3] = static_cast<char>((count >> 8) & 0xFF);
    for (const auto& row : rows) {
        std::string rec(len, '\0');
        // A row with fewer values than fieldCount leaves the remaining fields as zero bytes.
        for (std::size_t i = 0; i < row.size(); ++i) put32(rec, 4 * i, mbf(row[i]));
        out += rec;
    }
    return out;
}

} // namespace metastock_bytes
