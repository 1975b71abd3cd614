/*
 * Collects status lines under mutex_, with pending_ marking text not yet shown; take hands the
 * text over and clears the flag.
 */
#include "data/DataStatus.h"

#include "app/SearchControl.h"

namespace qvdata {

void DataStatus::setLine(const std::string& line) {
    std::lock_guard lock(mutex_);
    text_ = line + "\n";
    pending_ = true;
}

void DataStatus::post(const std::string& line) {
    std::lock_guard lock(mutex_);
    pending_ = true;
    text_ += line + "\n";
}

void DataStatus::prepend(const std::string& line) {
    std::lock_guard lock(mutex_);
    pending_ = true;
    text_ = line + "\n" + text_;
}

void DataStatus::append(const std::string& line) {
    std::lock_guard lock(mutex_);
    text_ += line + "\n";
}

std::string DataStatus::take() {
    std::lock_guard lock(mutex_);
    // For example, with only append calls since the last take and Start enabled, "x\n" comes out
    // as the success line followed by x.
    if (!pending_ && control_.canStart) {
        pending_ = true;
        text_ = "Data File Load Successful\n" + text_;
    }
    std::string out;
    out.swap(text_);
    pending_ = false;
    return out;
}

bool DataStatus::pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

std::string DataStatus::peek() const {
    std::lock_guard lock(mutex_);
    return text_;
}

} // namespace qvdata
