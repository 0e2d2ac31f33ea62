#pragma once
// What the tests of the import of a video with its GPS log share: an event
// folder with a Stages.def of one stage, videos copied into it (the data file
// goes beside the video), GPX logs written point by point, and the folder's
// files, to see that a refused import leaves nothing behind.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CameraVideos.h"
#include "import/TrackPoint.h"
#include "support/TestSupport.h"

namespace ralvio::test {

// The Stages.def of the event: one stage already there.
inline std::string oneStageDef() {
    std::string out = "4\r\n14\r\nLog Rally\r\n\r\n";
    for (const char* line : {"SS1.avi", "SS1 First", "900", " 1.00000000000000E+0000",
                             " 1.00000000000000E+0000", "0", "0", "0", "0", "0", "0", "0", "1000000000", "0"})
        out += std::string(line) + "\r\n";
    return out;
}

// One fix of a GPX log.
struct Fix {
    double lat = 0, lon = 0;
    std::string time;  // "2021-06-01T10:00:00Z"; none when empty
    std::string ele;   // none when empty
};

// One <trkpt> a line from line 4, so the fix i stands on line 4 + i.
inline std::string gpxOf(const std::vector<Fix>& fixes) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        "<trk><trkseg>\n";
    char buf[256];
    for (const Fix& f : fixes) {
        std::snprintf(buf, sizeof buf, "<trkpt lat=\"%.7f\" lon=\"%.7f\">", f.lat, f.lon);
        out += buf;
        if (!f.ele.empty()) out += "<ele>" + f.ele + "</ele>";
        if (!f.time.empty()) out += "<time>" + f.time + "</time>";
        out += "</trkpt>\n";
    }
    return out + "</trkseg></trk>\n</gpx>\n";
}

// "2021-06-01T10:00:00Z" plus `seconds`, within the day.
inline std::string isoTime(int seconds, const char* day = "2021-06-01", int startHour = 10) {
    const int s = startHour * 3600 + seconds;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%sT%02d:%02d:%02dZ", day, s / 3600 % 24, s / 60 % 60, s % 60);
    return buf;
}

// A drive north at 20 m/s, a fix a second from 10:00:00, heights rising 1 m a fix.
inline std::vector<Fix> northwardFixes(int n, double lat = 60.0, double lon = 13.0) {
    std::vector<Fix> fixes;
    for (int i = 0; i < n; ++i)
        fixes.push_back({lat + i * 20.0 / 111'000.0, lon, isoTime(i), std::to_string(150 + i)});
    return fixes;
}

class LogImportFolder {
public:
    LogImportFolder() {
        QDir().mkpath(QString::fromStdString(event()));
        write("Stages.def", oneStageDef());
    }
    std::string root() const { return root_.path(); }
    std::string event() const { return root_.path() + "/event"; }
    std::string path(const std::string& name) const { return event() + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        root_.write("event/" + name, bytes);
    }
    std::string read(const std::string& name) const { return root_.read("event/" + name); }
    bool exists(const std::string& name) const { return root_.exists("event/" + name); }

    // A plain video in the event folder (2 s unless told), with a creation time when given.
    std::string video(const std::string& name, const std::string& creationTime = "",
                      double seconds = 2.0) const {
        PlainVideo spec;
        spec.seconds = seconds;
        spec.creationTime = creationTime;
        copy(plainVideo(spec), name);
        return path(name);
    }
    void copy(const std::string& from, const std::string& name) const {
        QFile::remove(QString::fromStdString(path(name)));
        if (!QFile::copy(QString::fromStdString(from), QString::fromStdString(path(name))))
            throw std::runtime_error("cannot copy " + from);
    }

    // Every file of the event folder, hidden ones too.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(event()))
            names.insert(e.path().filename().string());
        return names;
    }

private:
    TempFolder root_;
};

// The geodesic length of the fixes with a position, in file order.
inline double geodesicLength(const Import::Track& t) {
    double sum = 0;
    const Import::TrackPoint* last = nullptr;
    for (const Import::TrackPoint& p : t.points) {
        if (std::isnan(p.latitude) || std::isnan(p.longitude)) continue;
        if (last) {
            double s = 0;
            GeographicLib::Geodesic::WGS84().Inverse(last->latitude, last->longitude, p.latitude, p.longitude,
                                                     s);
            sum += s;
        }
        last = &p;
    }
    return sum;
}

}  // namespace ralvio::test
