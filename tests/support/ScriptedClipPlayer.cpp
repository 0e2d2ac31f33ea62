#include "support/ScriptedClipPlayer.h"

namespace ralvio::test {

namespace {
std::string bareName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

bool ScriptedClipPlayer::play(const std::string& path, int32_t startMs, int32_t endMs, bool wait) {
    // A new play cuts a sounding one short, which reports its end too (later,
    // as the real player does).
    if (sounding_) ++reportsDue_;
    plays.push_back({path, startMs, endMs, wait});
    if (log) log->push_back("play " + bareName(path) + (wait ? " wait" : ""));
    sounding_ = !wait;
    return true;
}

void ScriptedClipPlayer::finish() {
    if (sounding_) ++reportsDue_;
    sounding_ = false;
    while (reportsDue_ > 0) {
        --reportsDue_;
        if (finished_) finished_();
    }
}

std::vector<std::string> ScriptedClipPlayer::files() const {
    std::vector<std::string> names;
    for (const Play& p : plays) names.push_back(bareName(p.path));
    return names;
}

std::vector<std::string> ScriptedClipPlayer::take() {
    std::vector<std::string> names = files();
    plays.clear();
    return names;
}

}  // namespace ralvio::test
