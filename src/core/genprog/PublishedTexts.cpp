/*
 * Copies each rule text stored under kind in a publication's formulas into a vector, in index
 * order; a kind that was not published gives an empty vector.
 */
#include "genprog/PublishedTexts.h"

namespace genprg {

std::vector<std::string> publishedTexts(const GenSnapshot& published, int kind) {
    std::vector<std::string> texts;
    const auto found = published.formulas.find(kind);
    if (found == published.formulas.end()) return texts;
    for (std::size_t i = 0; i < found->second.size(); ++i) texts.push_back(found->second.getText(i));
    return texts;
}

} // namespace genprg
