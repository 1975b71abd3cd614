#pragma once
// A small streaming JSON writer for the CLI's machine-readable outputs.
#include <ostream>
#include <string>
#include <vector>

namespace cli {

std::string jsonString(const std::string& text);
// 17 significant digits (reads back to the same double); "inf", "-inf", "nan" as strings.
std::string jsonNumber(double value);

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(const std::string& name);
    JsonWriter& value(const std::string& text);
    JsonWriter& value(const char* text) { return value(std::string(text)); }
    JsonWriter& value(double number);
    JsonWriter& value(int number);
    JsonWriter& value(long long number);
    JsonWriter& value(unsigned number) { return value(static_cast<long long>(number)); }
    JsonWriter& value(std::size_t number) { return value(static_cast<long long>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();

private:
    void separate();
    std::ostream& out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

} // namespace cli
