#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The growth options that hold two numbers in one text, read as every way
// into the models reads them (the command line, the desktop program's
// --grow). Each returns one line naming the option and what is wrong, or an
// empty string when the values are set; range checks are GrowthRules'.

// "G", or "FIRST:LAST" for G running linearly over the run (--g).
std::string ReadGrowthRateText(const std::string& text, double& first, double& last);

// "N:D": N start primordia, D turns apart (--start).
std::string ReadStartText(const std::string& text, int& count, double& divergence);

// "START:END": the first disk's radius and the least radius (--radius).
std::string ReadRadiusText(const std::string& text, double& start, double& end);

// "LO:HI", the values of G a bifurcation diagram sweeps (--g-range): each
// a growth rate, LO below HI.
std::string ReadGrowthRangeText(const std::string& text, double& low, double& high);

// "D1,D2,...", the start divergences of a bifurcation diagram's runs
// (--starts), each accepted for a run of `count` primordia from two start
// primordia; at most MAX_BIFURCATION_STARTS of them.
std::string ReadStartsText(const std::string& text, int count, std::vector<double>& starts);

// A seed of the noise (--seed): digits, from 0 to the largest 64-bit
// value. Returns why `text` is refused, without the option's name (the
// caller's parser adds it), or an empty string when `seed` is set.
std::string ReadSeedText(const std::string& text, std::uint64_t& seed);
