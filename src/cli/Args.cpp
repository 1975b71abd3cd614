#include "Args.h"

namespace cli {

Args::Args(const std::vector<std::string>& argv, const std::set<std::string>& flags,
           const std::set<std::string>& valued) {
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        if (arg.rfind("--", 0) != 0) throw UsageError("unexpected argument '" + arg + "'");
        const std::string name = arg.substr(2);
        if (flags.count(name)) {
            flags_.insert(name);
            continue;
        }
        if (name != "set" && !valued.count(name)) throw UsageError("unknown option '" + arg + "'");
        if (i + 1 >= argv.size()) throw UsageError("option '" + arg + "' needs a value");
        const std::string value = argv[++i];
        if (name == "set") {
            const auto eq = value.find('=');
            if (eq == std::string::npos || eq == 0)
                throw UsageError("--set needs NAME=VALUE, got '" + value + "'");
            sets_.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else {
            values_[name] = value;
        }
    }
}

std::optional<std::string> Args::get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Args::require(const std::string& name) const {
    auto v = get(name);
    if (!v) throw UsageError("missing --" + name);
    return *v;
}

} // namespace cli
