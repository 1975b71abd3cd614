#pragma once
// The JSON forms of a finished trade log shared by the replay and search outputs.
#include "Json.h"
#include "JsonDate.h"

#include "invest/Fitness.h"
#include "invest/TradeLog.h"

namespace cli {

// [{"date", "order", "description", "quantity", "price", "fee", "equity"}, ...]
void writeTransactions(JsonWriter& json, const invest::TradeLog& log);
// The statistics object, as the account's close report leaves them.
void writeStats(JsonWriter& json, const invest::TradeLog& log);
// The six texts of each trades-list row (after compileTrades).
void writeTrades(JsonWriter& json, const invest::TradeLog& log);
// The equity curve (after compileTrades).
void writeEquity(JsonWriter& json, const invest::TradeLog& log);
void writeFitness(JsonWriter& json, const invest::FitnessTerms& terms);

} // namespace cli
