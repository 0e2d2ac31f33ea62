#pragma once
// Runs the built demo-event generator once per test program into temporary
// folders (short roads, so a run takes a second or two) and reads back what it wrote.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/MeasuredDataFile.h"

namespace ralvio::test {

inline std::string demoEventBinary() {
    return std::string(RALVIO_BINARY_DIR) + "/demo-event";
}

// Exit code of the generator; its output goes to `log`.
inline int runDemoEvent(const QStringList& args, std::string* log = nullptr,
                        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QString::fromStdString(demoEventBinary()), args);
    if (!p.waitForFinished(120000)) return -1;
    if (log) *log = p.readAll().toStdString();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Every record of a measured data file; empty when it cannot be opened.
inline std::vector<MeasuredDataRecord> readMeasured(const std::string& path) {
    MeasuredDataFile file;
    std::vector<MeasuredDataRecord> records;
    if (!file.open(path)) return records;
    records.resize(static_cast<std::size_t>(file.count()));
    for (int32_t i = 0; i < file.count(); ++i) file.read(i, records[static_cast<std::size_t>(i)]);
    return records;
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DemoEventTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<QTemporaryDir>();
        std::string log;
        generated_ = runDemoEvent({QString::fromStdString(event()), "--short", "--seed", "7"}, &log) == 0;
        log_ = log;
    }
    static void TearDownTestSuite() { root_.reset(); }
    void SetUp() override { ASSERT_TRUE(generated_) << "demo-event failed: " << log_; }

    static std::string event() { return root_->path().toStdString() + "/event"; }
    static std::string file(const std::string& name) { return event() + "/" + name; }
    static QTemporaryDir& root() { return *root_; }

private:
    static inline std::unique_ptr<QTemporaryDir> root_;
    static inline bool generated_ = false;
    static inline std::string log_;
};

}  // namespace ralvio::test
