#pragma once
// The direction of an indicator node's comparison (primary greater or less than complement) and
// its wording.
#include <string>

namespace genprg {
class Random;
}

namespace indicator {

class IndComparator {
public:
    // greater <- the coin at 50 %.
    explicit IndComparator(genprg::Random& random);
    IndComparator(genprg::Random& random, bool greater) : random_(random), greater(greater) {}
    IndComparator(const IndComparator&) = default;
    IndComparator& operator=(const IndComparator&) = delete;

    bool isGreater() const { return greater; }
    std::string getEnglish() const { return greater ? " is greater than " : " is less than "; }
    std::string getMetaStock() const { return greater ? " > " : " < "; }

private:
    genprg::Random& random_;
    bool greater;
};

} // namespace indicator
