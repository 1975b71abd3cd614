#pragma once
// Command-line options of quorvex-cli: "--name value" (or "--name=value") pairs, repeatable
// "--set NAME=VALUE", bare flags such as "--quiet", positional arguments where a command takes
// them, and "--help" or "-h".
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// Wrong usage: main prints the message, the command's usage line and a pointer to its --help
// to stderr and exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A failed run: main prints the message to stderr and exits with 1.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An option a command takes, with the words its help shows.
struct Option {
    const char* name;  // without the leading "--"
    const char* value; // the value's placeholder ("DIR"); null for a flag
    const char* help;
};

class Args {
public:
    // Parses argv by the command's options; at most `positionals` arguments may stand alone.
    // "--help" or "-h" ends the parsing: helpAsked() is then true and the rest is not read; a
    // mistake anywhere with "--help" among the arguments asks for help too.
    Args(const std::vector<std::string>& argv, const std::vector<Option>& options, std::size_t positionals = 0);

    bool helpAsked() const { return help_; }
    bool has(const std::string& name) const { return values_.count(name) || flags_.count(name); }
    std::optional<std::string> get(const std::string& name) const;
    std::string require(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& sets() const { return sets_; }
    const std::vector<std::string>& positionals() const { return positionals_; }

    // A value for an option the user did not give.
    void setDefault(const std::string& name, const std::string& value) { values_.emplace(name, value); }
    // A --set that the user's own --set of the same name overrides.
    void addDefaultSet(const std::string& name, const std::string& value);

private:
    void parse(const std::vector<std::string>& argv, const std::vector<Option>& options, std::size_t positionals);

    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::pair<std::string, std::string>> sets_;
    std::vector<std::string> positionals_;
    bool help_ = false;
};

} // namespace cli
