/*
 * Parses command-line words against a list of known options and a fixed number of positional
 * arguments. Options take the form --name, --name=value or --name value; flags are options without
 * a value and are stored by name. Repeated --set NAME=VALUE pairs are kept in order, other values
 * by name with the last one kept. get and require read values after parsing; --help or -h anywhere
 * turns a usage error into a request for help.
 */
#include "Args.h"

#include <algorithm>

namespace cli {

namespace {
bool isHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }
} // namespace

Args::Args(const std::vector<std::string>& argv, const std::vector<Option>& options, std::size_t positionals) {
    try {
        parse(argv, options, positionals);
    } catch (const UsageError&) {
        // Someone asking for help after a mistake gets the help.
        if (std::none_of(argv.begin(), argv.end(), isHelp)) throw;
        help_ = true;
    }
}

void Args::parse(const std::vector<std::string>& argv, const std::vector<Option>& options, std::size_t positionals) {
    const auto find = [&](const std::string& name) -> const Option* {
        const auto it = std::find_if(options.begin(), options.end(), [&](const Option& o) { return name == o.name; });
        return it == options.end() ? nullptr : &*it;
    };
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        if (isHelp(arg)) {
            help_ = true;
            return;
        }
        // Rejects single-dash words such as -x, and a bare "--"; a lone "-" passes through as a
        // positional argument.
        if (arg.size() > 1 && arg[0] == '-' && (arg[1] != '-' || arg.size() == 2))
            throw UsageError("unknown option '" + arg + "'");
        if (arg.rfind("--", 0) != 0) {
            // Positional arguments beyond the allowed count are an error.
            if (positionals_.size() >= positionals) throw UsageError("unexpected argument '" + arg + "'");
            positionals_.push_back(arg);
            continue;
        }
        const auto eq = arg.find('=');
        // The name runs from after "--" to the first '=', so "--seed=5" gives name seed and value
        // 5.
        const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        const Option* option = find(name);
        if (!option) throw UsageError("unknown option '--" + name + "'");
        if (!option->value) {
            if (eq != std::string::npos) throw UsageError("option '--" + name + "' takes no value");
            flags_.insert(name);
            continue;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else {
            // "--data --symbol GE" lacks a value; a value that starts so can be given as --data=--x.
            if (i + 1 >= argv.size() || (argv[i + 1].size() > 2 && argv[i + 1].rfind("--", 0) == 0) || isHelp(argv[i + 1]))
                throw UsageError("option '--" + name + "' needs a value " + option->value);
            value = argv[++i];
        }
        if (name == "set") {
            const auto split = value.find('=');
            if (split == std::string::npos || split == 0)
                throw UsageError("--set needs NAME=VALUE, got '" + value + "'");
            // Splits at the first '=': "A=b=c" sets A to "b=c". An empty name is refused, an empty
            // value allowed.
            sets_.emplace_back(value.substr(0, split), value.substr(split + 1));
        } else {
            // A repeated option keeps its last value.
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

void Args::addDefaultSet(const std::string& name, const std::string& value) {
    // Inserted at the front, so it comes before every --set given on the command line.
    sets_.insert(sets_.begin(), {name, value});
}

} // namespace cli
