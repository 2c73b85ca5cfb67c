#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Numbers as files give them. A font, atlas, particle or skeleton file may
// hold "inf", "nan", 1e400 or -5 where a count belongs, and turning such a
// value into a float or an integer unchecked is undefined; these give
// nothing instead, and the reader skips the line or refuses the file.

// The whole of `text` (blanks around it allowed) as a finite number.
std::optional<double> parseNumber(std::string_view text);
// `v` as a float when it is finite and a float can hold it.
std::optional<float> toFloat(double v);
// `v` cut toward zero to a whole number, when that lies within [lo, hi].
std::optional<long long> toWhole(double v, long long lo, long long hi);

}  // namespace engine
