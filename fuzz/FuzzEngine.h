#pragma once
// What every fuzz target needs: a scratch folder (in memory when /dev/shm is there) that holds
// the input as a file, and engine services whose documents, configuration and settings files
// live in that folder, so no run touches the user's files.
#include "app/EventSink.h"
#include "app/Services.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace fuzzing {

class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

// The paths of a configuration store in a scratch folder (no configuration file unless written).
app::QvConfigMgr::Options configOptions(const Scratch& scratch);

// Drops every event: a fuzz run has no window to tell.
struct NullSink : app::EventSink {
    void post(int, int) override {}
};

// Services over a scratch folder, built once per process and reused by every input; the data
// directory is the scratch folder.
struct Engine {
    Engine();
    Scratch scratch;
    NullSink sink;
    std::unique_ptr<app::Services> services;
    app::Services& svc() { return *services; }
};

} // namespace fuzzing

// The libFuzzer entry point every target defines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
