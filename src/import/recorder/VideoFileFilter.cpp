/*
 * Builds what the import's file dialog needs: a filter from the extension list, and a starting
 * folder from the path kept in the settings.
 */
#include "import/recorder/VideoFileFilter.h"

#include <QString>
#include <algorithm>

#include "common/CompanionFiles.h"
#include "common/SettingsKeys.h"
#include "import/recorder/RecorderSettings.h"

namespace ralvio::Import {

const std::vector<std::string>& videoExtensions() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> extensions = {"MPG", "AVI",  "MPEG", "MP4", "M4V", "MOV", "MKV",
                                                        "MTS", "M2TS", "WEBM", "WMV", "3GP", "VOB"};
    return extensions;
}

std::string videoFileFilter() {
    std::string filter = "Video files (";
    bool first = true;
    for (const std::string& e : videoExtensions()) {
        const std::string lower = QString::fromStdString(e).toLower().toStdString();
        // The blank separates patterns and is left out before the first: "*.MPG *.mpg", then "
        // *.AVI *.avi".
        filter += (first ? "*." : " *.") + e + " *." + lower;
        first = false;
    }
    return filter + ")";
}

std::string initialFolderOf(std::string_view defaultImportVideo) {
    // The folder is split off the bytes as stored; decoding and the change of separators follow.
    std::string folder = RecorderSettings::asUtf8(Companion::folderOf(defaultImportVideo));
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

VideoFileRequest videoFileRequest() {
    return {videoFileFilter(), initialFolderOf(Settings::read(Settings::kDefaultImportVideo)), "MPG"};
}

}  // namespace ralvio::Import
