#pragma once
// How a chart draws the equity of the bars held out of the search on from the searched curve.
#include <vector>

namespace results {

// The held-out curve (from a fresh account of startingBalance) times searchedEnd over
// startingBalance, so it goes on from where the searched curve ends and both read on one scale.
// A searched curve that ends at or below zero (or no balance) leaves the curve as it is.
std::vector<double> rebasedHeldOut(const std::vector<double>& heldOut, double searchedEnd, double startingBalance);

} // namespace results
