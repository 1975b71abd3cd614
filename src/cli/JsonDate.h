#pragma once
// Dates in the CLI's JSON: "YYYY-MM-DD", or null for not-a-date.
#include "Json.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace cli {

void writeDate(JsonWriter& json, const boost::gregorian::date& d);

} // namespace cli
