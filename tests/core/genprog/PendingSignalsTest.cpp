// New nodes that leave their signals for later end with what nodes computing at once have: the
// same texts, signals and lead times, the same draws, whatever was out of memory.
#include "nodes/PendingSignals.h"

#include "TreeEngine.h"
#include "nodes/BitsetCache.h"
#include "nodes/IndNode.h"
#include "indicators/Indicator.h"
#include "nodes/IndctrResults.h"

#include <gtest/gtest.h>

#include <memory>

using testing_support::TreeEngine;

namespace {

using Nodes = std::vector<std::shared_ptr<nodes::IndNode>>;

void grow(app::Services& svc, Nodes& nodes, int count) {
    for (int i = 0; i < count; ++i) nodes.push_back(std::make_shared<nodes::IndNode>(svc));
}

// Tasks in reverse order, so that nothing depends on the order of the work.
void backwards(std::size_t count, const std::function<void(std::size_t)>& task) {
    for (std::size_t i = count; i-- > 0;) task(i);
}

} // namespace

TEST(PendingSignals, NodesThatWaitEndAsNodesThatComputedAtOnce) {
    for (const std::size_t budget : {std::size_t{0}, std::size_t{1} << 30}) {
        SCOPED_TRACE(budget == 0 ? "every vector out of memory" : "vectors kept");
        TreeEngine direct(5), deferred(5);
        Nodes expected, got;
        // Some nodes first, computed at once by both, so that later nodes meet known texts.
        grow(direct.svc(), expected, 40);
        grow(deferred.svc(), got, 40);
        deferred.svc().indctrResults().trim(budget);

        nodes::PendingSignals& pending = deferred.svc().pendingSignals();
        pending.setDeferring(true);
        grow(direct.svc(), expected, 300); // 11 types: ADXR and MACD among them, which read other results
        grow(deferred.svc(), got, 300);
        EXPECT_GT(pending.size(), 0u);
        pending.compute(deferred.svc().indctrResults(), deferred.svc().bitsetCache(), backwards);
        EXPECT_EQ(pending.size(), 0u);
        EXPECT_TRUE(pending.deferring());
        pending.setDeferring(false);
        for (auto& node : got) node->resolveSignal();

        EXPECT_EQ(deferred.draws(), direct.draws());
        int nesting = 0; // nodes whose primary reads other results (ADXR, MACD)
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(got[i]->getEnglish(), expected[i]->getEnglish()) << "node " << i;
            EXPECT_EQ(got[i]->getSignal(), expected[i]->getSignal()) << got[i]->getEnglish();
            EXPECT_EQ(got[i]->getLeadTime(), expected[i]->getLeadTime()) << got[i]->getEnglish();
            if (i >= 40 && got[i]->primary()->readsOtherResults()) ++nesting;
        }
        EXPECT_GT(nesting, 0);
        EXPECT_EQ(deferred.svc().bitsetCache().size(), direct.svc().bitsetCache().size());
        EXPECT_EQ(deferred.svc().indctrResults().size(), direct.svc().indctrResults().size());
    }
}

TEST(PendingSignals, TurningDeferralOffDropsWhatWaits) {
    TreeEngine engine(6);
    nodes::PendingSignals& pending = engine.svc().pendingSignals();
    pending.setDeferring(true);
    Nodes made;
    grow(engine.svc(), made, 20);
    EXPECT_GT(pending.size(), 0u);
    EXPECT_EQ(engine.svc().bitsetCache().size(), 0u);
    pending.setDeferring(false);
    EXPECT_EQ(pending.size(), 0u);
    // A node made now computes at once again.
    grow(engine.svc(), made, 1);
    EXPECT_EQ(engine.svc().bitsetCache().size(), 1u);
}
