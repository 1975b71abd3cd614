#pragma once
// A leaf of a rule tree: compares a primary indicator with its complement on every bar.
#include "nodes/Node.h"

namespace indicator {
class Indicator;
class IndComparator;
} // namespace indicator

namespace nodes {

class BitsetCache;
class IndctrResults;
class IndNodeMap;

class IndNode : public Node {
public:
    // Draws the type, the primary, the comparator and the complement, in that order, and
    // caches the signal under the English text unless it is there already (while signals are
    // left for later, the node takes it with resolveSignal once computed).
    explicit IndNode(app::Services& services);
    ~IndNode() override;

    // Clones primary then complement (their draws in that order); keeps the source's texts.
    std::shared_ptr<Node> clone() const override;
    std::string getEnglish() const override;
    std::string getMetaStock() const override;
    const SignalVector& getSignal() const override;
    void resolveSignal() override;

    const std::shared_ptr<indicator::Indicator>& primary() const { return spPrimIndctr; }
    const std::shared_ptr<indicator::Indicator>& complement() const { return spComplIndctr; }
    const std::shared_ptr<indicator::IndComparator>& comparator() const { return spComparator; }

protected:
    // A copy's stored text is its English text.
    std::string storedText() const override;

private:
    struct CopyTag {
        explicit CopyTag() = default;
    };

public:
    // The copy clone() makes; only the class can name the tag.
    IndNode(const IndNode& source, CopyTag);

private:
    void selectPrimaryTerm();
    // Caches the signal unless it is there; false when it was left for later instead.
    bool calcSignal();
    void takeLeadTimeAndSignal();

    IndNodeMap& indNodeMap_;
    BitsetCache& bitsetCache_;
    IndctrResults& indctrResults_;
    std::shared_ptr<indicator::Indicator> spPrimIndctr;
    std::shared_ptr<indicator::Indicator> spComplIndctr;
    std::shared_ptr<indicator::IndComparator> spComparator;
    // The cached signal, looked up once so that evaluation builds no text. Cache entries live
    // until a load or a range change empties the caches; no search keeps nodes across either.
    // Null while the signal waits to be computed (and in copies of such a node).
    const SignalVector* signal_ = nullptr;
    bool copied_ = false;
};

} // namespace nodes
