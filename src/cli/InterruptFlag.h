#pragma once
// Ctrl-C (or SIGTERM, as a service manager or `kill` sends it) during a long command: the first
// signal only raises a flag that the command polls (so it can stop cleanly and still write its
// results); a second one ends the program.
namespace cli {

class InterruptFlag {
public:
    // Installs the handler; the previous one is restored when the object goes.
    InterruptFlag();
    ~InterruptFlag();
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

    bool raised() const;
};

} // namespace cli
