#include "app/StartArguments.h"

#include <string>
#include <vector>

StartArguments ReadStartArguments(const QStringList& arguments)
{
    StartArguments start;
    if (arguments.size() < 2)
        return start;
    const QString& first = arguments.at(1);
    if (first == QLatin1String("--measure")) {
        // The desktop entry's "--measure %f" loses its %f when started from
        // the menu: then only the explorer opens.
        if (arguments.size() > 2)
            start.measureFile = arguments.at(2);
    } else if (first.startsWith(QLatin1String("--measure="))) {
        start.measureFile = first.mid(10);
    } else if (first == QLatin1String("--grow")) {
        std::vector<std::string> rest;
        for (qsizetype i = 2; i < arguments.size(); ++i)
            rest.push_back(arguments.at(i).toStdString());
        GrowRequest request;
        if (const std::string problem = ReadGrowArguments(rest, request); !problem.empty())
            start.problem = QString::fromStdString(problem);
        else
            start.grow = request;
    } else {
        start.documentFile = first;
    }
    return start;
}
