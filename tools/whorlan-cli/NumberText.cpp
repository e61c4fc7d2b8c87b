#include "NumberText.h"

#include "export/NumberText.h"

std::string ShortestText(double value)
{
    return ShortestNumberText(value);
}
