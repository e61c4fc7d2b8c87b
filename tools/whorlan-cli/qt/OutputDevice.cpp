#include "OutputDevice.h"

#include "CommandStatus.h"

#include "export/qt/SinkFile.h"

int WriteOutputFile(const std::string& path, const std::function<bool(QIODevice&)>& write)
{
    const std::string problem = WriteSinkFile(path, write, CommitOutputFile);
    return problem.empty() ? EXIT_DONE : Failed(problem);
}
