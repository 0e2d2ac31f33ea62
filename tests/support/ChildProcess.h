#pragma once
// Runs a check in a forked child process under conditions a test cannot set
// for itself: a file size limit (writes fail half way, as on a full disk) or
// without root rights (file permissions then bind). The check must not use
// gtest assertions; it returns whether it held.
#include <functional>

namespace ralvio::test {

// Files of the child may not grow beyond `limitBytes`.
bool inChildWithFileSizeLimit(long limitBytes, const std::function<bool()>& check);
// As "nobody" when the tests run as root, else in this process.
bool withoutRootRights(const std::function<bool()>& check);

}  // namespace ralvio::test
