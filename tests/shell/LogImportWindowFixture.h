#pragma once
// The import of a video with its GPS log in the running program: an event of
// one stage with its video, started and opened; videos and logs copied in;
// the Tools item chosen.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <cstdio>
#include <string>

#include "shell/PlayingStageFixture.h"

namespace ralvio::test {

// A drive north at 20 m/s, ten fixes a second from 10:00:00, with heights.
inline std::string northwardGpx(int fixes) {
    std::string out =
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
    char line[200];
    for (int i = 0; i < fixes; ++i) {
        std::snprintf(line, sizeof line,
                      "<trkpt lat=\"%.7f\" "
                      "lon=\"13.0\"><ele>%.1f</ele><time>2021-06-01T10:00:%02d.%01dZ</time></trkpt>\n",
                      60.0 + i * 2.0 / 111'400.0, 150.0 + i * 0.05, i / 10, i % 10);
        out += line;
    }
    return out + "</trkseg></trk></gpx>\n";
}

class LogImportWindow : public PlayingStageTest {
protected:
    // An event of one stage with its video and data, started and opened.
    void startEvent() {
        setStages({simpleStage("SS1.avi")});
        touch(eventFile("DefaultMap.BMP"), "BM");  // the map a stage without its own gets
        startAndOpen();
    }
    void copyIn(const std::string& from, const std::string& name) const {
        QFile::remove(QString::fromStdString(eventFile(name)));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(from), QString::fromStdString(eventFile(name))));
    }
    QString path(const std::string& name) const { return QString::fromStdString(eventFile(name)); }
    std::string read(const std::string& name) const {
        QFile f(QString::fromStdString(eventFile(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    bool exists(const std::string& name) const {
        return QFile::exists(QString::fromStdString(eventFile(name)));
    }
    QStringList listed() {
        QStringList items;
        auto* list = find<QComboBox>("ComboBox1");
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    }
    // Tools, "Insert new video with GPS log".
    void choose() {
        QAction* item = form().findChild<QAction*>("InsertNewVideoWithGpsLog");
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
};

}  // namespace ralvio::test
