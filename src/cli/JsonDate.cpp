/*
 * Writes a date as its ISO extended string, or null for any special value such as not-a-date.
 */
#include "JsonDate.h"

#include <boost/date_time/gregorian/gregorian.hpp>

namespace cli {

void writeDate(JsonWriter& json, const boost::gregorian::date& d) {
    if (d.is_special())
        json.null();
    else
        json.value(boost::gregorian::to_iso_extended_string(d));
}

} // namespace cli
