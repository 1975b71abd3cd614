/*
 * Writes JSON straight to an ostream: jsonString and jsonNumber format single values, and
 * JsonWriter joins them, inserting ", " between items through separate(). Callers pair each begin
 * with its end and put key() before each object member; the writer does not check that structure.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

namespace cli {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string jsonNumber(double value) {
    if (std::isnan(value)) return "\"nan\"";
    if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

// first_ holds one flag per open container, true until its first item; a value right after key()
// takes no comma, and top-level items, with first_ empty, take none.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ << ", ";
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ << "{";
    first_.push_back(true);
    return *this;
}

// Must match an open beginObject; popping its flag leaves the enclosing container's flag, already
// cleared, for the next item.
JsonWriter& JsonWriter::endObject() {
    first_.pop_back();
    out_ << "}";
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ << "[";
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    first_.pop_back();
    out_ << "]";
    return *this;
}

JsonWriter& JsonWriter::key(const std::string& name) {
    separate();
    out_ << jsonString(name) << ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(const std::string& text) {
    separate();
    out_ << jsonString(text);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    out_ << jsonNumber(number);
    return *this;
}

JsonWriter& JsonWriter::value(int number) { return value(static_cast<long long>(number)); }

JsonWriter& JsonWriter::value(long long number) {
    separate();
    out_ << number;
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ << (flag ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ << "null";
    return *this;
}

} // namespace cli
