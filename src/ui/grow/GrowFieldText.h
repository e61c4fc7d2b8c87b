#pragma once

#include "growth/Bifurcation.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// The Grow window's fields read as the command line reads the options of
// the same names, so that a value is refused in the same words: one line
// naming the option, or empty when the value is read. Range checks are
// those of the command line's options (RangeProblem) and then GrowthRules'.

// A number, or a whole number, from `min` to `max`.
std::string ReadNumberField(const std::string& option, const QString& text, double min, double max, double& value);
std::string ReadCountField(const std::string& option, const QString& text, int min, int max, int& value);
// A seed: decimal digits only, up to the largest 64-bit value.
std::string ReadSeedField(const QString& text, std::uint64_t& seed);

// The bifurcation sweep's fields, into `settings`; its G axis in `axis`.
// `gRange` is "LO:HI", `starts` "D1,D2,..." (empty for the defaults).
std::string ReadBifurcationFields(const QString& gRange, const QString& increments, const QString& count,
                                  const QString& exponent, const QString& starts, BifurcationSettings& settings,
                                  std::vector<double>& axis);

// The text that reads back as exactly `value`.
QString NumberFieldText(double value);
// "G" for a constant G, "FIRST:LAST" for a ramp.
QString GrowthRateFieldText(double first, double last);
// "D1,D2,...".
QString StartsFieldText(const std::vector<double>& starts);
