#pragma once
// The short demo event the test run generated once (its ctest fixture), read
// back; a program run on its own generates one of its own first.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/MeasuredDataFile.h"

namespace ralvio::test {

inline QString demoEventBinary() {
    return QStringLiteral(RALVIO_BINARY_DIR "/demo-event");
}

// Exit code of the generator; its output goes to `log`.
inline int runDemoEvent(const QStringList& args, std::string* log = nullptr,
                        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(demoEventBinary(), args);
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

// The arguments the fixture generates the event with.
inline QStringList demoEventArguments(const std::string& folder) {
    return {QString::fromStdString(folder), "--short", "--seed", "7"};
}

class DemoEventTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<QTemporaryDir>();
        const std::string shared = RALVIO_DEMO_EVENT_DIR;
        if (QFile::exists(QString::fromStdString(shared + "/.complete"))) {
            event_ = shared;
            generated_ = true;
            return;
        }
        event_ = root_->path().toStdString() + "/event";
        std::string log;
        generated_ = runDemoEvent(demoEventArguments(event_), &log) == 0;
        log_ = log;
    }
    static void TearDownTestSuite() { root_.reset(); }
    void SetUp() override { ASSERT_TRUE(generated_) << "demo-event failed: " << log_; }

    // Read only: other test programs read the same event at the same time.
    static std::string event() { return event_; }
    static std::string file(const std::string& name) { return event() + "/" + name; }
    // Scratch space of this program.
    static QTemporaryDir& root() { return *root_; }

private:
    static inline std::unique_ptr<QTemporaryDir> root_;
    static inline std::string event_;
    static inline bool generated_ = false;
    static inline std::string log_;
};

}  // namespace ralvio::test
