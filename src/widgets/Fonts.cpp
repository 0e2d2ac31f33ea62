/*
 * Registers the two Tahoma files with Qt on the first call and repeats that result afterwards.
 */
#include "widgets/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace ralvio::Fonts {

bool install() {
    static const bool installed = [] {
        bool any = false;
        // The call stands before `|| any`, so both files are tried.
        for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
            any = QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0 || any;
        return any;
    }();
    return installed;
}

}  // namespace ralvio::Fonts
