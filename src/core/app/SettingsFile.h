#pragma once
// The per-user settings store: named values of two kinds (text and 32-bit number) kept in one
// text file, one "name=kind:value" line each. Saving writes a temporary file and renames it, so
// a crash never leaves half a file behind.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace app {

class SettingsFile {
public:
    enum class Kind { text, number };
    struct Value {
        Kind kind;
        std::string text; // the number in decimal for Kind::number
    };

    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    // Reads the file; lines that do not have the form above are ignored. False when the file
    // cannot be read (a missing file is simply empty).
    bool load();
    // Writes every value; false when the folder or the file cannot be written.
    [[nodiscard]] bool save() const;

    bool has(const std::string& name) const { return values_.count(name) != 0; }
    void setText(const std::string& name, const std::string& text) { values_[name] = {Kind::text, text}; }
    void setNumber(const std::string& name, std::int32_t number) {
        values_[name] = {Kind::number, std::to_string(number)};
    }
    // Raw text of a text value; empty optional when missing or of the other kind.
    std::optional<std::string> text(const std::string& name) const;
    // A number value; empty optional when missing, of the other kind or not a 32-bit number.
    std::optional<std::int32_t> number(const std::string& name) const;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::map<std::string, Value> values_;
};

} // namespace app
