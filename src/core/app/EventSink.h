#pragma once
// Where the engine queues program events. The GUI adapts a wx event handler to it, the CLI
// draws progress and prints status lines. post() must be callable from any thread.
namespace app {
struct EventSink {
    virtual ~EventSink() = default;
    virtual void post(int type, int id) = 0;
};
} // namespace app
