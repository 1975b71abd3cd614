#pragma once
// Runs quorvex-cli as a separate program with a home folder of its own, so no user file is touched.
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace testing_support {

// The sample data folder, and the same quoted for a command line.
inline const std::string sampleDir = QV_SOURCE_DIR "/data/Sample Data";
inline const std::string sample = "'" + sampleDir + "'";
// Three years of General Electric, 30 programs, 4 generations, seeded: a search of seconds. The
// report fixture of ReportCliTest was made by it.
inline const std::string smallSearch = "search --data " + sample +
                                       " --symbol GE --start 2010-01-01 --end 2012-12-31 --set Seed=3"
                                       " --set PopulationSize=30 --set NumberOfGenerations=4 --quiet";

struct CliRun {
    int status; // exit status, -1 when the program did not exit normally
    std::string out, err;
};

// args is shell text (quote paths with blanks); env, more variables ("LC_ALL=en_US.UTF-8").
CliRun runCli(const TempDir& home, const std::string& args, const std::string& env = "");

// Starts the program without waiting; its stdout and stderr go to files in home.
class CliProcess {
public:
    CliProcess(const TempDir& home, const std::vector<std::string>& args);
    ~CliProcess();
    void signal(int sig) const;
    CliRun wait();
    std::string errSoFar() const;
    // Waits up to a minute for text on the standard error; false when it never comes.
    bool waitForErr(const std::string& text) const;

private:
    const TempDir& home_;
    int pid_ = -1;
};

} // namespace testing_support
