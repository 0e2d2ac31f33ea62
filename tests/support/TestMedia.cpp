/*
 * Makes test media by painting numbered frames, piping them raw into ffmpeg, and having sox write
 * tones. Results stay in a cache folder under names that describe their contents, so a later call
 * with the same description returns the existing file. New files are written under a private name
 * and then published by a rename. counterPicture() and decodeFrameCounter() share one grid layout
 * and must change together, as must frameStartMs() and the timestamp filter given to ffmpeg for
 * uneven videos.
 */
#include "support/TestMedia.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ralvio::test {

namespace {

constexpr int kColumns = 6;
constexpr int kRows = 4;
// 6 x 4 blocks leave 12 bits for the number, so frames 0 to 4095 can be told apart, which is the
// range kMaxFrames sets.
constexpr int kBits = kColumns * kRows / 2;  // the other half carries the complement

std::string cacheDir() {
    const QString dir = QStringLiteral(RALVIO_TEST_CACHE_DIR);
    QDir().mkpath(dir);
    return dir.toStdString();
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Runs a program to completion, feeding it what `input` yields until it yields
// nothing; throws with the program's error output on failure.
void run(const QString& program, const QStringList& args, const std::function<QByteArray()>& input = {}) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) throw std::runtime_error("cannot start " + program.toStdString());
    if (input) {
        // Each chunk is written out before the next is made, so the raw pictures of a long video
        // do not pile up in memory.
        for (QByteArray chunk = input(); !chunk.isEmpty(); chunk = input()) {
            p.write(chunk);
            while (p.bytesToWrite() > 0)
                if (!p.waitForBytesWritten(30000)) break;
        }
    }
    // The program sees the end of its input only now; without this, ffmpeg would keep waiting for
    // frames until the time limit below.
    p.closeWriteChannel();
    // A timeout, a crash and a nonzero exit code all count as failure.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(program.toStdString() +
                                 " failed: " + p.readAllStandardError().toStdString());
}

// Files are made under a private name and renamed, so test programs running
// side by side never see half a file.
std::string publish(const std::string& tmp, const std::string& path) {
    // The private name lies in the same folder, so the rename swaps in the finished file in one
    // step. If two programs made the same file, the later one replaces the earlier.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot store " + path);
    return path;
}

std::string privateName(const std::string& path) {
    // The process id keeps programs that make the same file at the same time from writing into
    // each other's copy.
    return path + ".part" + std::to_string(getpid());
}

bool exists(const std::string& path) {
    return QFile::exists(QString::fromStdString(path));
}

}  // namespace

const char* formatName(VideoFormat format) {
    switch (format) {
        case VideoFormat::Mpeg1:
            return "Mpeg1";
        case VideoFormat::Xvid:
            return "Xvid";
        case VideoFormat::H264:
            return "H264";
    }
    return "?";
}

bool canMake(VideoFormat format) {
    if (format != VideoFormat::H264) return true;
    // ffmpeg is asked once per process and the answer kept. If it cannot be started or does not
    // finish in time, the answer is no.
    static const bool hasX264 = [] {
        QProcess p;
        p.start("ffmpeg", {"-hide_banner", "-encoders"});
        if (!p.waitForFinished(20000)) return false;
        // The spaces around the name keep a longer one such as libx264rgb from matching.
        return p.readAllStandardOutput().contains(" libx264 ");
    }();
    return hasX264;
}

QImage counterPicture(int frame, QSize size) {
    QImage img(size, QImage::Format_RGB888);
    img.fill(Qt::black);
    QPainter painter(&img);
    for (int i = 0; i < kColumns * kRows; ++i) {
        // Blocks 0 to 11 hold the number, lowest bit first, and blocks 12 to 23 its inverse. Frame
        // 5 paints blocks 0 and 2 white and leaves 12 and 14 black, while the rest of the second
        // half is white.
        const int bit = i < kBits ? (frame >> i) & 1 : 1 - ((frame >> (i - kBits)) & 1);
        if (!bit) continue;
        const int c = i % kColumns, r = i / kColumns;
        // Multiplying before dividing makes neighbouring blocks share an edge even when the size
        // does not divide evenly: at 320 pixels wide, column 0 ends at 53, where column 1 starts,
        // and column 1 ends at 106.
        const int x0 = c * size.width() / kColumns, x1 = (c + 1) * size.width() / kColumns;
        const int y0 = r * size.height() / kRows, y1 = (r + 1) * size.height() / kRows;
        painter.fillRect(x0, y0, x1 - x0, y1 - y0, Qt::white);
    }
    return img;
}

int decodeFrameCounter(const QImage& image, QRect area) {
    if (image.isNull()) return -1;
    // An empty area, the default, stands for the whole picture.
    if (area.isEmpty()) area = image.rect();
    area = area.intersected(image.rect());
    if (area.width() < kColumns * 4 || area.height() < kRows * 4) return -1;
    bool bits[kColumns * kRows];
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int c = i % kColumns, r = i / kColumns;
        // The middle of the block in whole pixels: in a picture 320 wide, column 0 is read around
        // x = 26 and column 1 around x = 80. Staying away from the edges avoids the blur that
        // compression and scaling leave there.
        const int cx = area.x() + (2 * c + 1) * area.width() / (2 * kColumns);
        const int cy = area.y() + (2 * r + 1) * area.height() / (2 * kRows);
        int sum = 0, n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx, ++n) sum += qGray(image.pixel(cx + dx, cy + dy));
        // The mean of 25 pixels evens out compression noise.
        const int mean = sum / n;
        // Up to 64 reads as black and from 192 as white; a value between them, as from two blended
        // frames, makes the whole picture unreadable rather than giving a wrong number.
        if (mean > 64 && mean < 192) return -1;  // neither black nor white
        bits[i] = mean >= 128;
    }
    int frame = 0;
    for (int i = 0; i < kBits; ++i) {
        // A block and its inverse must differ. A plain black or white picture therefore gives -1
        // and is not taken for frame 0 or 4095.
        if (bits[i] == bits[i + kBits]) return -1;
        if (bits[i]) frame |= 1 << i;
    }
    return frame;
}

int frameAtMs(int64_t ms, double fps) {
    // At 25 fps, 39 ms gives 0.975 and so frame 0, and 40 ms gives frame 1. The small addition
    // keeps a product that floating point puts just under a whole number from falling back one
    // frame.
    return int(std::floor(double(ms) * fps / 1000.0 + 1e-6));
}

int frameCount(const VideoSpec& video) {
    return int(std::lround(video.seconds * video.fps));
}

// At 30 fps with an odd frame delay of 10 ms, frame 1 is due at 43.333 ms, which is 3900 ticks.
// With a delay of 0 the result is still rounded to whole ticks.
double frameStartMs(const VideoSpec& video, int frame) {
    // The same sum the encoder is given, on its 90 kHz clock.
    const double ticks =
        std::round((frame * 1000.0 / video.fps + (frame % 2) * video.oddFrameDelayMs) * 90.0);
    return ticks / 90.0;
}

int frameShownAtMs(const VideoSpec& video, int64_t ms) {
    // Walks forward until the next frame would start after ms, so a time before the start gives
    // frame 0 and one past the end gives the last frame.
    int frame = 0;
    while (frame + 1 < frameCount(video) && frameStartMs(video, frame + 1) <= double(ms)) ++frame;
    return frame;
}

std::string counterVideo(VideoFormat format, double seconds, double fps) {
    VideoSpec video;
    video.format = format;
    video.seconds = seconds;
    video.fps = fps;
    return counterVideo(video);
}

std::string counterVideo(const VideoSpec& video) {
    ensureApplication();
    const int frames = frameCount(video);
    if (frames < 1 || frames > kMaxFrames) throw std::runtime_error("video length out of range");
    if (!canMake(video.format))
        throw std::runtime_error(std::string("ffmpeg cannot write ") + formatName(video.format));

    const bool xvid = video.format == VideoFormat::Xvid;
    const int bFrames = xvid ? std::max(video.bFrames, 0) : 0;
    // For Xvid, an interval above 0 is used as given, otherwise the default depends on the
    // B-frames. The other formats get 0 here, as their intervals are fixed in the arguments below.
    const int keyFrameInterval = !xvid                        ? 0
                                 : video.keyFrameInterval > 0 ? video.keyFrameInterval
                                 : bFrames > 0                ? 12
                                                              : 25;
    // A default interval stays out of the file name, so asking for 12 with two B-frames finds the
    // same file as asking for 0.
    const bool defaultKeys = keyFrameInterval == (bFrames > 0 ? 12 : 25);
    const bool uneven = video.oddFrameDelayMs != 0;
    if (uneven && video.format != VideoFormat::H264)
        throw std::runtime_error("an uneven frame rate needs H.264 in MP4");
    const char* ext = video.format == VideoFormat::Mpeg1  ? "mpg"
                      : video.format == VideoFormat::Xvid ? "avi"
                                                          : "mp4";
    // The name is the cache key, for example counter_H264_4s_25fps_320x240_a.mp4. A new VideoSpec
    // field that changes the video must also appear here, or an older file with other contents
    // would be returned. Changed encoder arguments do not alter the name either, so files already
    // cached stay in use.
    const std::string path =
        cacheDir() + "/counter_" + formatName(video.format) + "_" + number(video.seconds) + "s_" +
        number(video.fps) + "fps_" + std::to_string(video.size.width()) + "x" +
        std::to_string(video.size.height()) + (video.audio ? "_a" : "") +
        (bFrames > 0 ? "_bf" + std::to_string(bFrames) : "") +
        (xvid && !defaultKeys ? "_g" + std::to_string(keyFrameInterval) : "") +
        (uneven ? "_odd" + std::to_string(video.oddFrameDelayMs) + "ms" : "") + "." + ext;
    if (exists(path)) return path;

    const QSize size = video.size;
    int next = 0;
    // Yields one frame per call and then an empty array, which run() takes as the end of the
    // input.
    auto rawFrames = [&]() -> QByteArray {
        if (next >= frames) return {};
        const QImage img = counterPicture(next++, size);
        QByteArray raw;
        raw.reserve(qsizetype(size.width()) * size.height() * 3);
        // Rows are copied one at a time because QImage pads each to a multiple of 4 bytes: 322
        // pixels take 966 bytes but occupy 968. With the padding left in, the picture would slant.
        for (int y = 0; y < size.height(); ++y)
            raw.append(reinterpret_cast<const char*>(img.constScanLine(y)), size.width() * 3);
        return raw;
    };

    // Taken from the whole number of frames, not the requested seconds: 1.01 s at 25 fps becomes
    // 25 frames and so 1 s of tone.
    const QString duration = QString::fromStdString(number(frames / video.fps));
    // Raw video has no header, so the pixel format, size and rate must be stated ahead of the "-i"
    // they belong to.
    QStringList args = {"-hide_banner", "-v",
                        "error",        "-y",
                        "-f",           "rawvideo",
                        "-pix_fmt",     "rgb24",
                        "-s",           QString("%1x%2").arg(size.width()).arg(size.height()),
                        "-framerate",   QString::fromStdString(number(video.fps)),
                        "-i",           "-"};
    if (video.audio)
        args << "-f"
             << "lavfi"
             << "-i"
             << "sine=frequency=440:sample_rate=44100:duration=" + duration;
    args << "-map"
         << "0:v";
    if (video.audio)
        args << "-map"
             << "1:a";
    args << "-pix_fmt"
         << "yuv420p";
    switch (video.format) {
        case VideoFormat::Mpeg1:
            args << "-c:v"
                 << "mpeg1video"
                 << "-q:v"
                 << "3"
                 << "-g"
                 << "12"
                 << "-bf"
                 << "2";
            if (video.audio)
                args << "-c:a"
                     << "mp2"
                     << "-b:a"
                     << "128k";
            args << "-f"
                 << "mpeg";
            break;
        case VideoFormat::Xvid:
            // With B-frames, AVI indexes each key frame at its place in decoding
            // order, ahead of the B-frames shown before it: the case exact seeks
            // near key frames get wrong.
            args << "-c:v"
                 << "mpeg4"
                 << "-vtag"
                 << "XVID"
                 << "-q:v"
                 << "3"
                 << "-g" << QString::number(keyFrameInterval) << "-bf" << QString::number(bFrames);
            // MP2, not MP3: this ffmpeg shifts AVI video by the MP3 encoder delay,
            // leaving a hole at frame 1.
            if (video.audio)
                args << "-c:a"
                     << "mp2"
                     << "-b:a"
                     << "128k";
            args << "-f"
                 << "avi";
            break;
        case VideoFormat::H264:
            if (uneven) {
                // Each frame's time as frameStartMs() gives it, kept by the
                // encoder and the file on a 90 kHz clock.
                args << "-vf"
                     << QString("settb=1/90000,setpts=round((N*1000/%1+mod(N\\,2)*%2)*90)")
                            .arg(QString::fromStdString(number(video.fps)))
                            .arg(video.oddFrameDelayMs)
                     << "-fps_mode"
                     << "passthrough"
                     << "-enc_time_base:v"
                     << "1:90000"
                     << "-video_track_timescale"
                     << "90000";
            }
            args << "-c:v"
                 << "libx264"
                 << "-preset"
                 << "veryfast"
                 << "-g"
                 << "50";
            if (video.audio)
                args << "-c:a"
                     << "aac"
                     << "-b:a"
                     << "96k";
            args << "-f"
                 << "mp4";
            break;
    }
    args << "-t" << duration;
    const std::string tmp = privateName(path);
    args << QString::fromStdString(tmp);
    try {
        run("ffmpeg", args, rawFrames);
    } catch (...) {
        // Removes the partial file before passing the error on, so failed attempts leave nothing
        // in the cache.
        std::remove(tmp.c_str());
        throw;
    }
    return publish(tmp, path);
}

std::string wavFile(double seconds, int hz) {
    const std::string path = cacheDir() + "/tone_" + number(seconds) + "s_" + std::to_string(hz) + "Hz.wav";
    if (exists(path)) return path;
    ensureApplication();
    // sox picks the format from the extension, so the private name keeps ".wav".
    const std::string tmp = privateName(path) + ".wav";
    run("sox", {"-n", "-r", "44100", "-c", "1", "-b", "16", QString::fromStdString(tmp), "synth",
                QString::fromStdString(number(seconds)), "sine", QString::number(hz)});
    return publish(tmp, path);
}

std::string textFileNamedAvi() {
    const std::string path = cacheDir() + "/not_a_video.avi";
    if (exists(path)) return path;
    const std::string tmp = privateName(path);
    QFile f(QString::fromStdString(tmp));
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + tmp);
    for (int i = 0; i < 200; ++i) f.write("This is a plain text file, not a video.\r\n");
    f.close();
    return publish(tmp, path);
}

std::string wavNamedAvi() {
    const std::string path = cacheDir() + "/audio_only.avi";
    if (exists(path)) return path;
    const std::string tmp = privateName(path);
    // Copies the tone instead of publishing it directly, since the rename would take the cached
    // wav away from its own name.
    if (!QFile::copy(QString::fromStdString(wavFile(2.0)), QString::fromStdString(tmp)))
        throw std::runtime_error("cannot write " + tmp);
    return publish(tmp, path);
}

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // A platform chosen in the environment is kept; otherwise no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt holds on to argc and argv for as long as the application lives, so they must outlast this
    // call.
    static int argc = 1;
    static char name[] = "ralvio-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);  // lives until the process ends
    (void)app;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Events run before the condition is tested, so even a timeout of 0 handles pending events
        // and checks once.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (done()) return true;
        if (timer.elapsed() > timeoutMs) return false;
        QThread::msleep(2);
    }
}

}  // namespace ralvio::test
