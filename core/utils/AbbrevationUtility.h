// Short forms of numbers and durations for counters, scores and clocks: 1500 reads "1.5K", 3725 seconds
// read "01:02:05". Every form uses "." and ":" whatever the device's language.
#pragma once

#include <map>
#include <string>

namespace Loomkit::Assistants::Helper {

class AbbrevationUtility {
public:
    /// The thresholds and their suffixes, sorted by threshold: 1000 "K", 1000000 "M", 1000000000 "B".
    static const std::map<int, std::string>& abbrevations();

    /// The number with one truncated decimal and a K, M or B suffix from 1000 up in magnitude ("1.9K" for
    /// 1999, "-1.5K" for -1500); below 1000 in magnitude its plain decimal text. The smallest integer reads
    /// "-2.1B".
    static std::string AbbreviateNumber(int number);

    /// A duration in seconds as "hh:mm:ss" (hours not capped at 24; each part floored, at least two digits).
    /// A value that is not a finite number logs a warning and reads as 0.
    static std::string AbbrevationTimeHMS(float time);

    /// "hh:mm:ss" from 3600 seconds up, otherwise "mm:ss". A non-finite value logs a warning and reads as 0.
    static std::string AbbrevationTimeAuto(float time);

    /// `value` rounded to `decimalValue` decimal places, ties to the even neighbour (0.25 to one place
    /// gives 0.2). A count of 0 or less rounds to a whole number; a count at which the scaled value no
    /// longer fits a float returns `value` unchanged.
    static float RoundToFloatDecimal(float value, int decimalValue);
};

}  // namespace Loomkit::Assistants::Helper
