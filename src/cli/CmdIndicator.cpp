// quorvex-cli indicator: one indicator's values over the range in use, computed by the engine's
// own indicator classes and results cache.
#include "Args.h"
#include "CmdData.h"
#include "DataSession.h"
#include "IndicatorRequest.h"
#include "Json.h"

#include "data/DataContainer.h"
#include "nodes/IndctrResults.h"

#include <iostream>

namespace cli {

int cmdIndicator(const Args& args) {
    const SecurityChoice choice = securityChoice(args);
    const IndicatorRequest request = parseIndicatorRequest(args.require("indicator"));
    DataSession session(args);
    session.loadDirectory(true);
    session.loadSecurity(choice);
    auto& svc = session.svc();
    // An empty container ends the run before any indicator is built.
    if (svc.data().empty()) throw RunError("no bars of '" + choice.symbol + "' could be loaded");
    const auto ind = buildIndicator(svc, request);
    session.checkErrors();
    // The representation is the key under which the results cache holds this indicator's lead
    // time.
    const std::string key = ind->getRepres();
    const auto& values = ind->results();
    JsonWriter json(std::cout);
    json.beginObject()
        .key("english").value(ind->getEnglish())
        .key("metastock").value(ind->getMetaStock())
        .key("leadTime").value(svc.indctrResults().getLeadTime(key))
        .key("values").beginArray();
    // A value equal to indicator::noValue becomes JSON null, so the array keeps one element for
    // each value in results(), with no gaps.
    for (double v : values) {
        if (v == indicator::noValue)
            json.null();
        else
            json.value(v);
    }
    json.endArray().endObject();
    std::cout << "\n";
    return 0;
}

} // namespace cli
