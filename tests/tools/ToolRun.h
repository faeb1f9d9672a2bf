// Runs a tool of the build as its own process, the way a shell would: with
// arguments, standard input, a user profile of the test's own, and either a
// pipe or a pseudo terminal in front of it.
#pragma once

#include <string>
#include <vector>

namespace kvd::test {

struct ToolResult {
    int exitCode = -1;   // -1: killed or still running after the time given
    std::string output;  // standard output and standard error as they came
};

// configHome becomes XDG_CONFIG_HOME of the tool.
ToolResult RunTool(const std::vector<std::string>& args, const std::string& input, const std::string& configHome);

// The same with a pseudo terminal as standard input and output; the input is
// typed once the tool has written prompt.
ToolResult RunToolOnTerminal(const std::vector<std::string>& args, const std::string& prompt, const std::string& input,
                             const std::string& configHome);

}  // namespace kvd::test
