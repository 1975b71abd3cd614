#pragma once
// Command-line options of quorvex-cli: "--name value" pairs, repeatable "--set NAME=VALUE",
// and bare flags such as "--quiet".
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// Wrong usage: main prints the message and the usage text to stderr and exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A failed run: main prints the message to stderr and exits with 1.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Args {
public:
    // flags: option names that take no value; every other option takes one.
    Args(const std::vector<std::string>& argv, const std::set<std::string>& flags,
         const std::set<std::string>& valued);

    bool has(const std::string& name) const { return values_.count(name) || flags_.count(name); }
    std::optional<std::string> get(const std::string& name) const;
    std::string require(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& sets() const { return sets_; }

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::pair<std::string, std::string>> sets_;
};

} // namespace cli
