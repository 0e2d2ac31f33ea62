#pragma once
// Runs a check in a forked child process under conditions a test cannot set
// for itself: a file size limit (writes fail half way, as on a full disk) or
// without root rights (file permissions then bind). The check must not use
// gtest assertions; it returns whether it held.
#include <functional>
#include <string>
#include <vector>

namespace ralvio::test {

// Files of the child may not grow beyond `limitBytes`.
bool inChildWithFileSizeLimit(long limitBytes, const std::function<bool()>& check);
// As "nobody" when the tests run as root, else in this process.
bool withoutRootRights(const std::function<bool()>& check);

// What a program run to its end gave.
struct ProgramRun {
    int exitCode = -1;  // -1 when it could not be started or was killed
    std::string out, err;
};
// Runs `program` with `arguments` in `folder`, without the environment
// variables named in `unset` (DISPLAY, say), and waits for it.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::vector<std::string>& unset = {});

}  // namespace ralvio::test
