#pragma once
// The logging service: named logs with numeric thresholds, file appenders and prefix
// modifiers attached to name patterns ("*" matches any tail), holding of start-up messages.
#include "app/LogLevel.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace app {

class Logger;

// One named log. Its threshold is read without a lock: a record below it costs one comparison.
class Log {
public:
    Log(Logger& owner, std::string name, unsigned threshold);
    const std::string& name() const { return name_; }
    unsigned threshold() const { return threshold_.load(std::memory_order_relaxed); }
    bool enabled(unsigned lvl) const { return lvl >= threshold(); }
    void setThreshold(unsigned t) { threshold_.store(t, std::memory_order_relaxed); }
    // Hands a finished message to the service (modifiers, appenders, or the hold list).
    void write(const std::string& text);

private:
    Logger& owner_;
    std::string name_;
    std::atomic<unsigned> threshold_;
};

// A message under construction. Formats nothing when its level is below the threshold:
//   if (app::LogRecord r{log, app::level::error}) r << "text " << value << "\n";
class LogRecord {
public:
    LogRecord(Log& log, unsigned lvl) : log_(log), live_(log.enabled(lvl)) {
        if (live_) text_.emplace();
    }
    LogRecord(const LogRecord&) = delete;
    LogRecord& operator=(const LogRecord&) = delete;
    ~LogRecord() {
        if (live_) log_.write(text_->str());
    }
    explicit operator bool() const { return live_; }
    template <class T> LogRecord& operator<<(const T& value) {
        if (live_) *text_ << value;
        return *this;
    }

private:
    Log& log_;
    bool live_;
    std::optional<std::ostringstream> text_;
};

class Logger {
public:
    // Logs start with the threshold 1000 and messages are held until release() is called.
    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    Log& get(const std::string& name);
    Log& data() { return data_; }          // "app.data", the main log
    Log& prefDebug() { return prefDebug_; } // "app.pref.debug"
    Log& factor() { return factor_; }       // "app.data.factor"
    Log& hist() { return hist_; }           // "hist": no appender matches it

    void setThreshold(const std::string& pattern, unsigned threshold);
    void addFileAppender(const std::string& pattern, const std::string& path);
    void addPrefixModifier(const std::string& pattern);
    // Writes every held message in the order it was logged and stops holding.
    void release();
    bool holding() const;

    static bool matches(const std::string& pattern, const std::string& name);

private:
    friend class Log;
    void dispatch(const Log& log, const std::string& text);
    void emit(const std::string& logName, const std::string& text);
    Log& make(const std::string& name);

    struct Appender { std::string pattern; std::string path; };
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Log>> logs_;
    std::vector<std::pair<std::string, unsigned>> thresholdRules_;
    std::vector<Appender> appenders_;
    std::vector<std::string> prefixPatterns_;
    std::vector<std::pair<std::string, std::string>> held_;
    bool holding_ = true;
    bool firstWrite_ = true;
    Log& data_;
    Log& prefDebug_;
    Log& factor_;
    Log& hist_;
};

} // namespace app
