#pragma once
// Helpers shared by the tests: temporary folders, whole-file reads, engines over a temp folder.
#include "app/EventSink.h"
#include "app/Services.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
// How many times part stands in text, overlaps counted.
std::size_t countOf(const std::string& text, const std::string& part);

// Services whose documents folder, configuration file and settings file live in a temp folder.
struct TestEngine {
    explicit TestEngine(const std::string& configText = {}, bool withConfigFile = false,
                        std::vector<std::pair<std::string, std::string>> overrides = {});
    TempDir dir;
    std::unique_ptr<app::Services> services;
    app::Services& svc() { return *services; }
    std::string logText() const;
};

// Records every posted event.
class RecordingSink : public app::EventSink {
public:
    void post(int type, int id) override {
        std::lock_guard lock(mutex_);
        events_.emplace_back(type, id);
    }
    std::vector<std::pair<int, int>> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    int count(int type, int id) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, int>> events_;
};

} // namespace testing_support
