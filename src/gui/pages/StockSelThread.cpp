/*
 * Loads the stock data, then calls the optional done callback on that same thread.
 */
#include "pages/StockSelThread.h"

#include "data/StockData.h"

namespace qvpages {

void StockSelThread::operator()() const {
    stock_.loadData();
    if (done_) done_();
}

} // namespace qvpages
