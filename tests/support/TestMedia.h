#pragma once
// Small real media files for tests, made with ffmpeg and sox at test time and
// kept in the build folder's test-media cache. Every video frame shows its own
// number as a grid of black and white blocks, so a test can read back which
// frame a player put on the screen.
#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <string>

namespace ralvio::test {

enum class VideoFormat {
    Mpeg1,  // MPEG-1 video in an MPEG program stream (.mpg), MP2 sound
    Xvid,   // MPEG-4 Part 2 tagged XVID in AVI (.avi), MP2 sound
    H264,   // H.264 in MP4 (.mp4), AAC sound
};

const char* formatName(VideoFormat format);  // "Mpeg1", "Xvid", "H264"

struct VideoSpec {
    VideoFormat format = VideoFormat::H264;
    double seconds = 4.0;
    double fps = 25.0;
    QSize size{320, 240};
    bool audio = true;  // a quiet tone, so playback is clocked by audio as in real recordings
    // Xvid only: B-frames between reference frames (in-car cameras write two)
    // and the key frame interval, 0 for 12 with B-frames and 25 without.
    // The MPEG-1 and H.264 files always have B-frames.
    int bFrames = 0;
    int keyFrameInterval = 0;
    // H.264 only: an uneven frame rate, as phones record. Every odd frame
    // starts this many milliseconds later than the steady rate puts it.
    int oddFrameDelayMs = 0;
};

// When frame `frame` of the video starts, in ms from its first frame.
double frameStartMs(const VideoSpec& video, int frame);
// The frame on screen at `ms` when playing the video: the last one starting at
// or before it (the last frame from its start to the end).
int frameShownAtMs(const VideoSpec& video, int64_t ms);
// The number of frames in the video.
int frameCount(const VideoSpec& video);

// Path of a video as described, made on first use. Throws std::runtime_error
// when it cannot be made (e.g. an encoder is missing).
std::string counterVideo(const VideoSpec& video);
std::string counterVideo(VideoFormat format, double seconds, double fps);
// Whether this ffmpeg can write the format (H.264 needs libx264).
bool canMake(VideoFormat format);

// A mono 16-bit wav of a sine tone, made with sox.
std::string wavFile(double seconds, int hz = 440);
// Files that carry the .avi extension but are not videos.
std::string textFileNamedAvi();
std::string wavNamedAvi();

// The picture of frame `frame` (0 .. kMaxFrames-1).
constexpr int kMaxFrames = 4096;
QImage counterPicture(int frame, QSize size);
// The frame number shown in `image` (or in `area` of it), or -1 when the
// picture does not carry a readable counter.
int decodeFrameCounter(const QImage& image, QRect area = QRect());
// The frame a player shows at `ms`: the last one starting at or before it.
int frameAtMs(int64_t ms, double fps);

// Makes sure a Qt application object exists (a QGuiApplication, offscreen
// when no platform is chosen); tests of windows build their QApplication first.
void ensureApplication();
// Processes Qt events until `done` returns true or `timeoutMs` passes. The
// default leaves a player on a busy machine time; only a wait that fails takes it.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

}  // namespace ralvio::test
