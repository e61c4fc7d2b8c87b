#include "NumberParser.h"

NumberStatus ParseNumber(std::string_view text, double& value)
{
    const NumberReading reading = ReadNumber(text);
    if (reading.status == NumberStatus::Ok)
        value = reading.value;
    return reading.status;
}

NumberStatus ParseInteger(std::string_view text, int& value)
{
    const IntegerReading reading = ReadInteger(text);
    if (reading.status == NumberStatus::Ok)
        value = reading.value;
    return reading.status;
}
