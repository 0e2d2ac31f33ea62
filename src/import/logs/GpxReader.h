#pragma once
// GPX 1.0 and 1.1, streamed through QXmlStreamReader: track points (trkpt),
// or a route's points (rtept) when the file has no track, with lat, lon and,
// where present, ele, time and speed (<speed> as GPX 1.0 has it, or any
// element named speed inside the point's <extensions>, as Garmin's
// TrackPointExtension and other writers put it; m/s in all of them).
//
// Every track and every segment is read, one after another in file order,
// unless one track is asked for; the notes say when there were several.
// A file cut short keeps the points before the cut, with a note; any other
// damage to the XML fails naming the line. What follows the end of <gpx> is
// not read.
#include <QByteArray>
#include <QIODevice>
#include <cstddef>
#include <memory>
#include <string>

#include "import/TrackPoint.h"
#include "platform/IoResult.h"

namespace ralvio::Import {

struct GpxSettings {
    int track = 0;  // the n-th track (from 1) only; 0 reads every track
    std::size_t maxPoints = 1'000'000;
    std::string formatName = "GPX";  // in "... is not a GPX file"
    // The file as the user knows it, when the GPX is another program's
    // conversion of it: then the messages name no line of the GPX.
    bool converted = false;
};

// Push parser: give it the document in pieces as they come, then finish().
class GpxParser {
public:
    GpxParser(Track& track, GpxSettings settings);
    ~GpxParser();
    GpxParser(const GpxParser&) = delete;
    GpxParser& operator=(const GpxParser&) = delete;

    // Parses `bytes` as the next piece. False once the parser has stopped
    // (the document ended, or it failed): more data is not needed.
    bool addData(const QByteArray& bytes);
    // The whole document has been read.
    bool complete() const;
    // It has stopped on a fault (finish() gives it); more data would not help.
    bool failed() const;
    // After the last piece: the outcome, with the points in the track.
    IoResult finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Reads a whole GPX document from `in` in blocks. track.file names it in messages.
IoResult readGpx(QIODevice& in, const GpxSettings& settings, Track& track);

}  // namespace ralvio::Import
