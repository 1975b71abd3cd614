#pragma once
// The function object of the search thread.
#include "genprog/Qvs.h"

namespace qvgui {

struct GenerateThread {
    qvs::Qvs& driver;
    void operator()() const { driver.runGProg(); }
};

} // namespace qvgui
