#pragma once
// The rule texts of one kind of a publication, as a list.
#include "genprog/GenSnapshot.h"

#include <string>
#include <vector>

namespace genprg {

// The four texts published under kind (0 English, 1 MetaStock); empty when none were.
std::vector<std::string> publishedTexts(const GenSnapshot& published, int kind);

} // namespace genprg
