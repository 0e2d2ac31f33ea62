// demo-event: writes a complete demo event folder for Ralvio.
//   demo-event <output folder> [--seed N] [--short]
//   demo-event --configure <event folder>
#include <QGuiApplication>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "EventWriter.h"
#include "SettingsInstaller.h"

namespace {

// Returns 2 so that a bad command line can leave main in one statement; failures while writing or
// configuring end with 1 instead.
int usage() {
    std::fprintf(stderr,
                 "usage: demo-event <output folder> [--seed N] [--short]\n"
                 "       demo-event --configure <event folder>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing and the PDF writer need a Gui application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is built, so the default must be set before it. Qt
    // also takes its own arguments out of argc and argv here, so the loop below has to come after.
    QGuiApplication app(argc, argv);

    std::string folder;
    bool configure = false;
    demo::EventOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            options.seed = std::strtoull(argv[++i], &end, 10);
            // Digits must run to the end of the argument: "12x" leaves end at the x and is
            // refused.
            if (!end || *end) return usage();
        } else if (arg == "--short") {
            options.shortRoads = true;
        } else if (arg == "--configure") {
            configure = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // A --seed that is the last argument has no value to take, so it lands here too.
            return usage();
        } else if (folder.empty()) {
            folder = arg;
        } else {
            return usage();
        }
    }
    if (folder.empty()) return usage();

    try {
        // The seed and --short are accepted with --configure but not passed on.
        if (configure) {
            demo::installSettings(folder);
            return 0;
        }
        // At least two threads, even where Qt reports one.
        options.threads = std::max(2, QThread::idealThreadCount());
        auto start = std::chrono::steady_clock::now();
        demo::writeEvent(folder, options);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("Demo event written to %s in %.1f s\n", folder.c_str(), seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo-event: %s\n", e.what());
        return 1;
    }
    return 0;
}
