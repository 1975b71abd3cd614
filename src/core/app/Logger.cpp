/*
 * Keeps each named Log in a map for the Logger's lifetime. A record goes from Log::write to
 * dispatch, which either holds it or hands it to emit. emit adds a "[name] " prefix for each
 * matching prefix pattern, then appends the text to each matching appender's file. A single mutex
 * guards the maps, the rule lists and the hold list. Threshold rules persist, so a log created
 * after setThreshold still gets the threshold that applies to its name.
 */
#include "app/Logger.h"

#include <fstream>

namespace app {

namespace {
constexpr unsigned initialThreshold = level::info;
}

Log::Log(Logger& owner, std::string name, unsigned threshold)
    : owner_(owner), name_(std::move(name)), threshold_(threshold) {}

void Log::write(const std::string& text) { owner_.dispatch(*this, text); }

Logger::Logger()
    : data_(make("app.data")), prefDebug_(make("app.pref.debug")), factor_(make("app.data.factor")),
      hist_(make("hist")) {}

Logger::~Logger() = default;

Log& Logger::make(const std::string& name) {
    // Rules apply in the order they were added, so the last matching rule wins: after "app*" 1200
    // then "app.data" 2000, "app.data" gets 2000 and "app.pref.debug" gets 1200.
    unsigned threshold = initialThreshold;
    for (const auto& [pattern, t] : thresholdRules_)
        if (matches(pattern, name)) threshold = t;
    // The caller must hold the mutex, or be the constructor. The unique_ptr keeps each Log at a
    // fixed address, so the references handed out stay valid as the map grows.
    auto log = std::make_unique<Log>(*this, name, threshold);
    Log& ref = *log;
    logs_.emplace(name, std::move(log));
    return ref;
}

Log& Logger::get(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = logs_.find(name);
    return it != logs_.end() ? *it->second : make(name);
}

// A trailing "*" compares only the prefix: "app.data*" matches "app.data" and "app.data.factor"
// but not "app.dat". Without a star the whole name must be equal.
bool Logger::matches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == name;
}

void Logger::setThreshold(const std::string& pattern, unsigned threshold) {
    std::lock_guard lock(mutex_);
    thresholdRules_.emplace_back(pattern, threshold);
    for (auto& [name, log] : logs_)
        if (matches(pattern, name)) log->setThreshold(threshold);
}

void Logger::addFileAppender(const std::string& pattern, const std::string& path) {
    std::lock_guard lock(mutex_);
    appenders_.push_back({pattern, path});
}

void Logger::addPrefixModifier(const std::string& pattern) {
    std::lock_guard lock(mutex_);
    prefixPatterns_.push_back(pattern);
}

bool Logger::holding() const {
    std::lock_guard lock(mutex_);
    return holding_;
}

void Logger::release() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    // Held messages are emitted under the same lock, in the order they arrived, before any later
    // message can be emitted.
    for (const auto& [name, text] : held_) emit(name, text);
    held_.clear();
}

void Logger::dispatch(const Log& log, const std::string& text) {
    std::lock_guard lock(mutex_);
    // While holding, the log name is stored with the text, so the prefixes and appenders that
    // apply at release time are the ones used.
    if (holding_)
        held_.emplace_back(log.name(), text);
    else
        emit(log.name(), text);
}

// Called with the mutex held. The file is opened for each message so it is complete after every
// one; the first message of a run truncates it.
void Logger::emit(const std::string& logName, const std::string& text) {
    std::string out = text;
    for (const auto& pattern : prefixPatterns_)
        if (matches(pattern, logName)) out = "[" + logName + "] " + out;
    for (const auto& appender : appenders_) {
        if (!matches(appender.pattern, logName)) continue;
        std::ofstream file(appender.path, firstWrite_ ? std::ios::trunc : std::ios::app);
        firstWrite_ = false;
        if (file) file << out;
    }
}

} // namespace app
