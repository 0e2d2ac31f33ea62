// GPX: the streamed parser on any document, as a file and as GPSBabel's
// output. Input: the document; its first two bytes also choose the size of
// the pieces it is fed in and the track asked for.
// Properties: nothing crashes; the same outcome whole and in pieces (but for
// bad encoding, which Qt finds as it decodes a piece ahead); a failure
// names the file; values NaN or finite; origins never go back, and in a
// conversion they number the points 1..n; no more points than the cap.
#include "LogFuzzing.h"
#include "import/logs/GpxReader.h"

using namespace ralvio;
using namespace ralvio::Import;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray doc(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype piece = size > 0 ? 1 + data[0] % 97 : 1;
    constexpr std::size_t kCap = 300;
    for (bool converted : {false, true}) {
        GpxSettings settings;
        settings.converted = converted;
        settings.maxPoints = kCap;
        settings.track = size > 1 ? data[1] % 3 : 0;

        Track whole;
        whole.file = "f.gpx";
        GpxParser wholeParser(whole, settings);
        wholeParser.addData(doc);
        const IoResult a = wholeParser.finish();

        Track pieces;
        pieces.file = "f.gpx";
        GpxParser pieceParser(pieces, settings);
        for (qsizetype at = 0; at < doc.size(); at += piece)
            if (!pieceParser.addData(doc.mid(at, piece))) break;
        const IoResult b = pieceParser.finish();

        // Qt decodes a whole piece before it parses it, so bad encoding found
        // ahead may come before (or, past the document's end, instead of) what
        // the smaller pieces meet first; elsewhere the pieces do not matter.
        const std::string encoding = "is not in the character encoding it declares";
        if (a.message.find(encoding) == std::string::npos && b.message.find(encoding) == std::string::npos) {
            FUZZ_CHECK(a.ok == b.ok);
            FUZZ_CHECK(a.message == b.message);
            FUZZ_CHECK(fuzz::samePoints(whole, pieces));
        }
        fuzz::checkTrack(b, pieces, converted, kCap);
        fuzz::checkTrack(a, whole, converted, kCap);
        FUZZ_CHECK(a.ok || a.message.rfind("\"f.gpx\"", 0) == 0);
        if (converted)
            for (std::size_t i = 0; i < whole.points.size(); ++i)
                FUZZ_CHECK(whole.points[i].origin == static_cast<int64_t>(i + 1));
    }
    return 0;
}
