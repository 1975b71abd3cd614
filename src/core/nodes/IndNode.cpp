/*
 * Builds one comparison leaf: the drawn row fixes the node type, which chooses the primary
 * indicator; the primary picks its complement and a coin picks the comparison's direction. The
 * English text of the three parts keys the shared signal cache, so nodes with the same text share
 * one per-bar vector. While signals are deferred, the node queues its operands and leaves signal_
 * null until resolveSignal; otherwise it finds or computes the vector at once and keeps a pointer
 * to it with its lead time. Copies clone both indicators but share the comparator and the signal
 * pointer.
 */
#include "nodes/IndNode.h"

#include "app/Services.h"
#include "genprog/Random.h"
#include "indicators/ADX.h"
#include "indicators/ADXR.h"
#include "indicators/EMA.h"
#include "indicators/IndComparator.h"
#include "indicators/MACD.h"
#include "indicators/RSI.h"
#include "indicators/SAR.h"
#include "indicators/SMA.h"
#include "indicators/STOCH.h"
#include "indicators/TMA.h"
#include "indicators/WILLR.h"
#include "indicators/WMA.h"
#include "nodes/BitsetCache.h"
#include "nodes/IndNodeMap.h"
#include "nodes/IndctrResults.h"
#include "nodes/PendingSignals.h"
#include "nodes/NodeType.h"

#include <algorithm>
#include <cassert>

namespace nodes {

IndNode::IndNode(app::Services& services)
    : Node(services, false), indNodeMap_(services.indNodeMap()), bitsetCache_(services.bitsetCache()),
      indctrResults_(services.indctrResults()) {
    // The row sets the node type and the base texts before selectPrimaryTerm reads that type.
    const auto [key, name] = indNodeMap_.drawRow();
    nodeType_ = key;
    setTexts(*name);
    selectPrimaryTerm();
    if (!spPrimIndctr) return; // reported; the node has no operands
    spComparator = std::make_shared<indicator::IndComparator>(services.random()); // the 50 % coin
    spComplIndctr = spPrimIndctr->pickComplm();
    if (!spComplIndctr) return; // reported by pickComplm
    if (calcSignal()) takeLeadTimeAndSignal(); // else once the signal is computed
}

IndNode::IndNode(const IndNode& source, CopyTag)
    : Node(source.services_, false), indNodeMap_(source.indNodeMap_), bitsetCache_(source.bitsetCache_),
      indctrResults_(source.indctrResults_) {
    // Base state first, then primary before complement, so the clones make their draws in a fixed
    // order.
    copyNodePart(source);
    spPrimIndctr = source.spPrimIndctr->clone();
    spComplIndctr = source.spComplIndctr->clone();
    // The comparator never changes; the texts, and with them the cached signal and lead time,
    // stay the source's whatever the clones moved.
    spComparator = source.spComparator;
    // The copy points at the source's cache entry and needs no lookup; a null pointer stays null
    // and is filled later by resolveSignal.
    signal_ = source.signal_;
    copied_ = true;
}

std::string IndNode::storedText() const { return copied_ ? getEnglish() : Node::storedText(); }

IndNode::~IndNode() = default;

std::shared_ptr<Node> IndNode::clone() const { return std::make_shared<IndNode>(*this, CopyTag{}); }

std::string IndNode::getEnglish() const {
    // Without both operands there is no comparison text, so the base text stands in.
    if (!spPrimIndctr || !spComplIndctr) return Node::getEnglish(); // construction was reported
    std::string text = spPrimIndctr->getRepres();
    // The text is also the cache key, so two nodes whose three parts print alike share one signal
    // vector.
    text.append(spComparator->getEnglish()).append(spComplIndctr->getRepres());
    return text;
}

std::string IndNode::getMetaStock() const {
    if (!spPrimIndctr || !spComplIndctr) return Node::getMetaStock();
    std::string text = "(";
    text.append(spPrimIndctr->getMetaStock()).append(spComparator->getMetaStock());
    text.append(spComplIndctr->getMetaStock()).append(")");
    return text;
}

const SignalVector& IndNode::getSignal() const {
    // Set only by takeLeadTimeAndSignal, from the constructor or resolveSignal; null while the
    // signal waits in the pending list.
    assert(signal_ && "bitsetCache.hasBitset(getEnglish())");
    return *signal_;
}

void IndNode::selectPrimaryTerm() {
    using namespace indicator;
    app::Services& s = services_;
    switch (nodeType_) {
    case nodeType::adx: spPrimIndctr = std::make_shared<ADX>(s); break;
    case nodeType::adxr: spPrimIndctr = std::make_shared<ADXR>(s); break;
    case nodeType::ema: spPrimIndctr = std::make_shared<EMA>(s); break;
    case nodeType::macd: spPrimIndctr = std::make_shared<MACD>(s); break;
    case nodeType::rsi: spPrimIndctr = std::make_shared<RSI>(s); break;
    case nodeType::sar: spPrimIndctr = std::make_shared<SAR>(s); break;
    case nodeType::sma: spPrimIndctr = std::make_shared<SMA>(s); break;
    case nodeType::stoch: spPrimIndctr = std::make_shared<STOCH>(s); break;
    case nodeType::tma: spPrimIndctr = std::make_shared<TMA>(s); break;
    case nodeType::wma: spPrimIndctr = std::make_shared<WMA>(s); break;
    case nodeType::willr: spPrimIndctr = std::make_shared<WILLR>(s); break;
    // An unknown type leaves spPrimIndctr null, which the constructor checks before building the
    // comparator and complement.
    default: app::reportError(s.errors(), "IndNode::selectPrimaryTerm", "Wrong indicator type"); break;
    }
}

bool IndNode::calcSignal() {
    std::string key = getEnglish();
    if (bitsetCache_.hasBitset(key)) return true;
    PendingSignals& pending = services_.pendingSignals();
    // The key, both operands and the direction go to the pending list instead; the caller then
    // skips takeLeadTimeAndSignal and signal_ stays null.
    if (pending.deferring()) {
        pending.add(std::move(key), spPrimIndctr, spComplIndctr, spComparator->isGreater());
        return false;
    }
    // Both operands were built here from their parameters, so either can compute its vector
    // again if the cache had let it go.
    const ResultsVector& prim = spPrimIndctr->results();
    const ResultsVector& compl_ = spComplIndctr->results();
    assert(!prim.empty() && "!(primResultsVector.empty())");
    assert(!compl_.empty() && "!(complResultsVector.empty())");
    // The vector is built from both result vectors and the comparator's direction; the hasBitset
    // check above keeps the key new, as addBitset requires.
    bitsetCache_.addBitset(key, PendingSignals::compare(prim, compl_, spComparator->isGreater()));
    return true;
}

void IndNode::resolveSignal() {
    // Once the signal is held this does nothing, so a second call looks nothing up.
    if (!signal_) takeLeadTimeAndSignal();
}

void IndNode::takeLeadTimeAndSignal() {
    // The node's lead time is the longer of its operands', so lead times of 14 and 26 give 26.
    leadTime_ = std::max(indctrResults_.getLeadTime(spPrimIndctr->getRepres()),
                         indctrResults_.getLeadTime(spComplIndctr->getRepres()));
    // getBitset requires the key to be present, so this runs only after calcSignal stored the
    // vector or the pending signals were computed.
    signal_ = &bitsetCache_.getBitset(getEnglish());
}

} // namespace nodes
