/*
 * Turns text and doubles into numbers that are known to be in range, giving nullopt for whatever
 * does not fit. Text goes through parseNumber() first, and its double can then be narrowed by
 * toFloat() or toWhole().
 */
#include "engine/base/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

std::optional<double> parseNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    // from_chars ignores the locale, so "0.5" reads the same everywhere.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses "12px", ec refuses 1e400, and isfinite refuses "inf" and "nan", which
    // from_chars reads as valid.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<float> toFloat(double v) {
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<long long> toWhole(double v, long long lo, long long hi) {
    // Outside the range of long long the cast itself would be undefined.
    constexpr double kInside = 9.0e18;
    // The cut comes before the range check, so -0.5 becomes 0 and passes with lo 0.
    const double t = std::trunc(v);
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(t >= -kInside && t <= kInside)) return std::nullopt;
    const auto w = static_cast<long long>(t);
    if (w < lo || w > hi) return std::nullopt;
    return w;
}

}  // namespace engine
