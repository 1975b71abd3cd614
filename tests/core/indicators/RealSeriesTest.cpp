// Indicators over 20 real daily bars (AAPL, 2013-12-03 .. 2013-12-31, from the MIT-licensed
// MarketData.jl sample) against values computed independently from the textbook window
// definitions (plain window sums, not running sums), to 1e-9.
#include "indicators/EMA.h"
#include "indicators/RSI.h"
#include "indicators/SMA.h"
#include "indicators/STOCH.h"
#include "indicators/WILLR.h"
#include "indicators/WMA.h"

#include "IndicatorChecks.h"
#include "PriceSeries.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace indicator;
using namespace testing_support;

namespace {
// Marker for bars without a value.
constexpr double nv = noValue;

// Twenty bars given as (open, high, low, close); loadBars assigns them weekday dates of its own.
const std::vector<Ohlc> aapl = {
    {558.3, 566.38, 557.68, 566.32},  {565.5, 569.19, 560.82, 565.0},   {572.65, 575.14, 566.41, 567.9},
    {565.79, 566.75, 559.57, 560.02}, {560.9, 569.58, 560.9, 566.43},   {563.58, 567.88, 561.2, 565.55},
    {567.0, 570.97, 559.69, 561.36},  {562.14, 565.34, 560.03, 560.54}, {562.85, 562.88, 553.67, 554.43},
    {555.02, 562.64, 555.01, 557.5},  {555.81, 559.44, 553.38, 554.99}, {549.7, 551.45, 538.8, 550.77},
    {549.5, 550.0, 543.73, 544.46},   {545.43, 551.61, 544.82, 549.02}, {568.0, 570.72, 562.76, 570.09},
    {569.89, 571.88, 566.03, 567.67}, {568.1, 569.5, 563.38, 563.9},    {563.82, 564.41, 559.5, 560.09},
    {557.46, 560.09, 552.32, 554.52}, {554.17, 561.28, 554.0, 561.02},
};
// Price element handed to the SMA, WMA and EMA constructors, so that they average the closes.
const qvdata::ElemType closeElem{'C', "close"};
} // namespace

// Each case gets a fresh engine with all 20 bars loaded, so no results carry over between
// indicators.
TEST(RealSeries, IndicatorsMatchIndependentValues) {
    struct Case {
        std::string name;
        std::function<IndicatorPtr(app::Services&)> make;
        std::vector<double> expected;
    };
    // The first values appear at index 4 for SMA 5 and WMA 5 (period − 1), at 5 for EMA 5 and RSI
    // 5 (period), at 5 for WILLR 6 (period − 1) and at 8 for STOCH 5 3 (K + S).
    const Case cases[] = {
        {"SMA 5", [](app::Services& s) { return std::make_shared<SMA>(s, 5, closeElem); },
         {nv, nv, nv, nv, 565.134, 564.98, 564.252, 562.78, 561.662, 559.876, 557.764, 555.646, 552.43, 551.348,
          553.866, 556.402, 559.028, 562.154, 563.254, 561.44}},
        {"WMA 5", [](app::Services& s) { return std::make_shared<WMA>(s, 5, closeElem); },
         {nv, nv, nv, nv, 564.8166666667, 564.9553333333, 563.7486666667, 562.5113333333, 559.728, 558.3406666667,
          556.712, 554.3806666667, 550.652, 549.5153333333, 555.7626666667, 560.364, 562.8633333333, 563.2173333333,
          560.6726666667, 559.928}},
        {"EMA 5", [](app::Services& s) { return std::make_shared<EMA>(s, closeElem, 5); },
         {nv, nv, nv, nv, nv, 565.2235802469, 563.9357201646, 562.8038134431, 560.0125422954, 559.1750281969,
          557.7800187979, 555.4433458653, 551.7822305769, 550.8614870512, 557.2709913675, 560.7373275783,
          561.7915517189, 561.2243678126, 558.9895785417, 559.6663856945}},
        {"RSI 5", [](app::Services& s) { return std::make_shared<RSI>(s, asGiven, 5u); },
         {nv, nv, nv, nv, nv, 48.0144404332, 37.8032687037, 35.9338061466, 24.6020702669, 37.0667365132,
          31.7093399566, 24.3216166056, 16.9434058451, 34.808170006, 70.9265938577, 65.7006345318, 57.4567155528,
          49.5953381646, 39.6752094089, 53.3007692248}},
        {"WILLR 6", [](app::Services& s) { return std::make_shared<WILLR>(s, asGiven, 6u); },
         {nv, nv, nv, nv, nv, -54.9255441008, -88.5035324342, -93.7700706487, -95.6069364162, -77.8612716763,
          -90.8470722001, -62.7914205782, -78.6737000754, -57.5581395349, -1.9736842105, -12.7267230955,
          -24.123337364, -41.8827708703, -64.1537324464, -55.5214723926}},
        {"STOCH 5 3", [](app::Services& s) { return std::make_shared<STOCH>(s, asGiven, 5u, 3u); },
         {nv, nv, nv, nv, nv, nv, nv, nv, 7.9512084933, 12.0869565217, 11.8796704349, 28.3412013674, 28.2070077701,
          37.4026322858, 59.0806613226, 79.2210715894, 86.2372517445, 72.8395061728, 50.341045874, 39.5436687821}},
    };
    for (const auto& c : cases) {
        TestEngine engine;
        loadBars(engine.svc(), aapl);
        // The indicator returned by make is used only for this call; the test keeps its results
        // through the returned reference.
        const auto& v = cachedResults(engine.svc(), *c.make(engine.svc()));
        ASSERT_EQ(v.size(), c.expected.size()) << c.name;
        for (std::size_t j = 0; j < v.size(); ++j) {
            // Warm-up markers must match exactly; values must lie within an absolute 1e-9 of the
            // independent figures.
            if (c.expected[j] == nv)
                EXPECT_EQ(v[j], nv) << c.name << " j=" << j;
            else
                EXPECT_NEAR(v[j], c.expected[j], 1e-9) << c.name << " j=" << j;
        }
    }
}
