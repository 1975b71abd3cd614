/*
 * Fills the indicator node map with eleven key-name rows, one per indicator node type, as soon as
 * the map is built. Each row's label is what the fatal log line names if its key was already
 * present, and fill reports an error when the table does not end with exactly eleven rows.
 */
#include "nodes/IndNodeMap.h"

#include "nodes/NodeType.h"

namespace nodes {

IndNodeMap::IndNodeMap(genprg::Random& random, app::ErrorReporter& errors, app::Logger& logger)
    : NodeMap(random, errors, logger) {
    // createNodeMap is virtual, but in this constructor the object is already an IndNodeMap, so
    // this class's table is the one inserted.
    createNodeMap();
}

void IndNodeMap::createNodeMap() {
    // Static, so the table is built once; fill copies each name into the map's own string, which
    // is what nodes later point their text at.
    static const Row rows[] = {
        {nodeType::adx, "ADX", "(adx, \"ADX\") pair"},
        {nodeType::adxr, "ADXR", "(adxr, \"ADXR\") pair"},
        {nodeType::ema, "Exponential Moving Average", "(ema, \"Exponential Moving Average\") pair"},
        {nodeType::macd, "MACD", "(macd, \"MACD\") pair"},
        {nodeType::rsi, "Relative Strength Index", "(rsi, \"Relative Strength Index\") pair"},
        {nodeType::sar, "Parabolic SAR", "(sar, \"Parabolic SAR\") pair"},
        {nodeType::sma, "Simple Moving Average", "(sma, \"Simple Moving Average\") pair"},
        {nodeType::stoch, "Stochastic Oscillator", "(stoch, \"Stochastic Oscillator\") pair"},
        {nodeType::tma, "Triangular Moving Average", "(tma, \"Triangular Moving Average\") pair"},
        {nodeType::wma, "Weighted Moving Average", "(wma, \"Weighted Moving Average\") pair"},
        {nodeType::willr, "Williams %R", "(willr, \"Williams %R\") pair"},
    };
    fill(rows, std::size(rows), "In IndNodeMap::createNodeMap, could not insert ", "IndNodeMap::createNodeMap",
         "Wrong indicator node map size.");
}

} // namespace nodes
