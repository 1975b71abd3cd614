#pragma once
// Messages of the market-data code for the stock selection page, with a "news pending" flag.
#include <mutex>
#include <string>

namespace app {
struct SearchControl;
}

namespace qvdata {

class DataStatus {
public:
    explicit DataStatus(const app::SearchControl& control) : control_(control) {}

    void setLine(const std::string& line); // replaces the text, sets pending
    void post(const std::string& line);    // appends, sets pending
    void prepend(const std::string& line); // puts in front, sets pending
    void append(const std::string& line);  // appends, leaves pending
    // Hands over the whole text and empties it; adds "Data File Load Successful" first when no
    // news is pending and the Start command is enabled.
    std::string take();
    bool pending() const;
    std::string peek() const;

private:
    const app::SearchControl& control_;
    mutable std::mutex mutex_;
    std::string text_;
    bool pending_ = false;
};

} // namespace qvdata
