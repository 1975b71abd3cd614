/*
 * Turns an --indicator text such as SMA:20:C into an IndicatorRequest and then into one of the
 * engine's indicator objects. parseIndicatorRequest splits at colons, looks the first part up in
 * shapes, and checks each further part against its shape letter, so buildIndicator gets only
 * counts and ranges that passed; any mismatch ends in a UsageError listing indicatorForms.
 */
#include "IndicatorRequest.h"

#include "Args.h"

#include "data/StockPriceData.h"
#include "indicators/ADX.h"
#include "indicators/ADXR.h"
#include "indicators/EMA.h"
#include "indicators/MACD.h"
#include "indicators/Number.h"
#include "indicators/PVData.h"
#include "indicators/RSI.h"
#include "indicators/SAR.h"
#include "indicators/SMA.h"
#include "indicators/STOCH.h"
#include "indicators/TMA.h"
#include "indicators/WILLR.h"
#include "indicators/WMA.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace cli {

const char* const indicatorForms =
    "SMA:P:F, EMA:P:F, WMA:P:F, TMA:P:F (F is O, H, L or C), RSI:P, STOCH:K:S, WILLR:P, MACD, ADX:P, "
    "ADXR:P, SAR:STEP:MAX, PRICE:F, NUMBER:V (V an integer)";

namespace {

// Parameter shapes: 'p' a period, 'k' a %K period or smoothing (from 1), 'f' a price element,
// 'r' a positive real, 'v' any integer.
const std::map<std::string, std::string> shapes = {
    {"SMA", "pf"}, {"EMA", "pf"}, {"WMA", "pf"}, {"TMA", "pf"}, {"RSI", "p"},     {"STOCH", "kk"}, {"WILLR", "p"},
    {"MACD", ""},  {"ADX", "p"},  {"ADXR", "p"}, {"SAR", "rr"}, {"PRICE", "f"}, {"NUMBER", "v"},
};

// Large enough for any price history, small enough that the lead times cannot overflow.
constexpr long maxPeriod = 1000000;

[[noreturn]] void bad(const std::string& text, const std::string& why) {
    throw UsageError("--indicator '" + text + "': " + why + "; the accepted forms are " + indicatorForms);
}

// Accepts an optional minus followed only by digits, so "+5", " 5" and "-" are refused; the
// 12-character cap refuses long strings before strtol converts them.
bool wholeNumber(const std::string& part, long& out) {
    if (part.empty() || part.size() > 12) return false;
    std::size_t i = part[0] == '-' ? 1 : 0;
    if (i == part.size()) return false;
    for (std::size_t j = i; j < part.size(); ++j)
        if (part[j] < '0' || part[j] > '9') return false;
    out = std::strtol(part.c_str(), nullptr, 10);
    return true;
}

// Always returns at least one part: "MACD" gives {"MACD"}, and "SMA:20:" gives {"SMA", "20", ""},
// whose empty part then fails its check.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto colon = text.find(':', from);
        parts.push_back(text.substr(from, colon - from));
        if (colon == std::string::npos) return parts;
        from = colon + 1;
    }
}

// Maps O, H, L, C to positions 0 to 3 for qvdata::elemType; the field must be one of these four,
// which the parser ensures.
const qvdata::ElemType& element(char field) {
    const std::string codes = "OHLC";
    return qvdata::elemType(codes.find(field));
}

} // namespace

IndicatorRequest parseIndicatorRequest(const std::string& text) {
    const auto parts = split(text);
    // Kinds match case-sensitively, so "sma" is unknown.
    const auto shape = shapes.find(parts[0]);
    if (shape == shapes.end()) bad(text, "unknown indicator '" + parts[0] + "'");
    // The part count must be the shape's length plus one for the kind: "SMA:20:C" has 3 parts for
    // shape "pf", and "MACD" exactly 1.
    if (parts.size() != shape->second.size() + 1) bad(text, "wrong number of parameters");
    IndicatorRequest request;
    request.kind = parts[0];
    for (std::size_t i = 0; i < shape->second.size(); ++i) {
        const std::string& part = parts[i + 1];
        long n = 0;
        switch (shape->second[i]) {
        case 'p':
            if (!wholeNumber(part, n) || n < 2 || n > maxPeriod) bad(text, "a period must be a whole number from 2 to 1000000");
            request.integers.push_back(n);
            break;
        case 'k':
            if (!wholeNumber(part, n) || n < 1 || n > maxPeriod) bad(text, "K and S must be whole numbers from 1 to 1000000");
            request.integers.push_back(n);
            break;
        case 'v':
            if (!wholeNumber(part, n) || n < -1000000000 || n > 1000000000) bad(text, "V must be an integer");
            request.integers.push_back(n);
            break;
        case 'f':
            if (part.size() != 1 || std::string("OHLC").find(part[0]) == std::string::npos) bad(text, "F must be O, H, L or C");
            request.field = part[0];
            break;
        case 'r': {
            char* end = nullptr;
            errno = 0;
            // strtod must consume the whole part without a range error and give a finite value in
            // (0, 1000]; "0.02" passes, while "0.02x" and "0" fail.
            const double x = part.empty() ? 0.0 : std::strtod(part.c_str(), &end);
            if (part.empty() || *end != '\0' || errno != 0 || !std::isfinite(x) || x <= 0 || x > 1000)
                bad(text, "STEP and MAX must be positive numbers");
            request.reals.push_back(x);
            break;
        }
        }
    }
    return request;
}

// Expects a request from parseIndicatorRequest: it reads integers and reals with at() and casts
// periods to unsigned, relying on the parser's range checks. Argument orders differ between
// classes, EMA taking the element before the period.
indicator::IndicatorPtr buildIndicator(app::Services& s, const IndicatorRequest& request) {
    using namespace indicator;
    const auto period = [&](std::size_t i) { return static_cast<unsigned>(request.integers.at(i)); };
    const auto& k = request.kind;
    if (k == "SMA") return std::make_shared<SMA>(s, asGiven, period(0), element(request.field));
    if (k == "EMA") return std::make_shared<EMA>(s, asGiven, element(request.field), period(0));
    if (k == "WMA") return std::make_shared<WMA>(s, asGiven, period(0), element(request.field));
    if (k == "TMA") return std::make_shared<TMA>(s, asGiven, period(0), element(request.field));
    if (k == "RSI") return std::make_shared<RSI>(s, asGiven, period(0));
    if (k == "STOCH") return std::make_shared<STOCH>(s, asGiven, period(0), period(1));
    if (k == "WILLR") return std::make_shared<WILLR>(s, asGiven, period(0));
    if (k == "MACD") return std::make_shared<MACD>(s);
    if (k == "ADX") return std::make_shared<ADX>(s, asGiven, period(0));
    if (k == "ADXR") return std::make_shared<ADXR>(s, asGiven, period(0));
    if (k == "SAR") return std::make_shared<SAR>(s, asGiven, request.reals.at(0), request.reals.at(1));
    if (k == "PRICE") return std::make_shared<PVData>(s, element(request.field));
    if (k == "NUMBER") return std::make_shared<Number>(s, asGiven, static_cast<int>(request.integers.at(0)));
    // Reached only for a kind that none of the branches above names.
    throw UsageError("unknown indicator '" + k + "'");
}

} // namespace cli
