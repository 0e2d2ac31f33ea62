#pragma once
// Fixtures shared by the tests: temporary folders and environment.
#include <QByteArray>
#include <QTemporaryDir>
#include <string>

namespace ralvio::test {

// A fresh temporary folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder();
    std::string path() const;                         // no trailing '/'
    std::string file(const std::string& name) const;  // path + "/" + name
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;  // "" when missing
    bool exists(const std::string& name) const;

private:
    QTemporaryDir dir_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();

private:
    QByteArray name_;
    QByteArray old_;
    bool hadOld_;
};

// Runs the test in a temporary event folder with its own config and program folders:
// cwd, XDG_CONFIG_HOME, XDG_DATA_HOME and RALVIO_PROGRAM_DIR all point into it.
class IsolatedEnvironment {
public:
    IsolatedEnvironment();
    ~IsolatedEnvironment();
    const TempFolder& root() const { return root_; }
    std::string eventFolder() const { return root_.path() + "/event"; }
    std::string configFolder() const { return root_.path() + "/config"; }
    std::string programFolder() const { return root_.path() + "/program"; }

private:
    TempFolder root_;
    std::string oldCwd_;
    ScopedEnv config_, data_, program_;
};

}  // namespace ralvio::test
