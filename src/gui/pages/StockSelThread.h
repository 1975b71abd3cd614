#pragma once
// The data-load thread's work: the stock data loader's load of the chosen security (under the
// loader's lock), then a word to whoever started it.
#include <functional>

namespace qvdata {
class StockData;
}

namespace qvpages {

class StockSelThread {
public:
    StockSelThread(qvdata::StockData& stock, std::function<void()> done) : stock_(stock), done_(std::move(done)) {}
    void operator()() const;

private:
    qvdata::StockData& stock_;
    std::function<void()> done_;
};

} // namespace qvpages
