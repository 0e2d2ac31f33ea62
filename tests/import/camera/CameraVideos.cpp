/*
 * Makes the small videos the tests import, by two routes. Plain videos and a sound-only file come
 * from the ffmpeg program and are kept in a cache folder, so later calls and other test programs
 * reuse them. A video with telemetry is built with libavformat instead: the pictures of a cached
 * plain video are copied without encoding, and the given packets are added as a second, data
 * stream. Failures in either route are thrown as std::runtime_error.
 */
#include "CameraVideos.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace ralvio::test {

namespace {

std::string cacheDir() {
    const QString dir = QStringLiteral(RALVIO_TEST_CACHE_DIR) + "/camera";
    QDir().mkpath(dir);
    return dir.toStdString();
}

// libav functions report errors as negative numbers. Zero and above pass, so a stream index can be
// checked the same way.
void check(int code, const char* what) {
    if (code >= 0) return;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    throw std::runtime_error(std::string(what) + ": " + text);
}

// Runs ffmpeg to make `path`, under a private name first so test programs
// running side by side never see half a file.
std::string makeWithFfmpeg(const std::string& path, QStringList args) {
    // An existing file is taken as it is, whatever the arguments say. Anything that changes the
    // content therefore has to be part of the name.
    if (QFile::exists(QString::fromStdString(path))) return path;
    // The private name keeps the extension at its end because ffmpeg chooses the container by it.
    const std::string extension = path.substr(path.rfind('.'));
    const std::string tmp = path + ".part" + std::to_string(getpid()) + extension;
    args = QStringList{"-hide_banner", "-v", "error", "-y"} + args << QString::fromStdString(tmp);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        std::remove(tmp.c_str());
        throw std::runtime_error("ffmpeg failed: " + ffmpeg.readAllStandardError().toStdString());
    }
    // Renaming within one folder swaps the file in as a whole; if another program finished first,
    // its copy is replaced by an equal one.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot store " + path);
    return path;
}

}  // namespace

std::string plainVideo(const PlainVideo& video) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", video.seconds);
    // The creation time goes into the name as a hash, as its colons do not suit file names. A 2 s
    // video without one is named plain_2s_undated.
    const size_t date = std::hash<std::string>{}(video.creationTime);
    const std::string path = cacheDir() + "/plain_" + seconds + "s_" +
                             (video.creationTime.empty() ? std::string("undated") : std::to_string(date)) +
                             "." + video.container;
    QStringList args = {"-f",   "lavfi",
                        "-i",   QString("testsrc2=size=160x120:rate=25:duration=%1").arg(seconds),
                        "-c:v", "mpeg4"};
    if (!video.creationTime.empty())
        args << "-metadata" << QString::fromStdString("creation_time=" + video.creationTime);
    return makeWithFfmpeg(path, args);
}

std::string audioOnlyFile() {
    return makeWithFfmpeg(cacheDir() + "/sound_only.m4a",
                          {"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:a", "aac"});
}

void writeVideoWithTelemetry(const std::string& path, const std::vector<TelemetryPacket>& packets,
                             double seconds, int64_t videoStartMs) {
    PlainVideo plain;
    plain.seconds = seconds;
    const std::string source = plainVideo(plain);

    AVFormatContext* in = nullptr;
    check(avformat_open_input(&in, source.c_str(), nullptr, nullptr), "open the pictures");
    AVFormatContext* out = nullptr;
    AVPacket* packet = av_packet_alloc();
    // Serves success and failure alike, so it copes with pointers still null. The output file is
    // closed before its context is freed, as the context holds the handle.
    auto cleanUp = [&] {
        av_packet_free(&packet);
        if (out && out->pb) avio_closep(&out->pb);
        avformat_free_context(out);
        avformat_close_input(&in);
    };
    try {
        check(avformat_find_stream_info(in, nullptr), "read the pictures");
        const int pictures = av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        check(pictures, "find the pictures");
        check(avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()), "make the file");

        AVStream* video = avformat_new_stream(out, nullptr);
        check(avcodec_parameters_copy(video->codecpar, in->streams[pictures]->codecpar), "copy the pictures");
        // Zero lets the mp4 muxer pick a tag of its own instead of one carried over from the
        // source container.
        video->codecpar->codec_tag = 0;
        video->time_base = in->streams[pictures]->time_base;
        AVStream* data = avformat_new_stream(out, nullptr);
        data->codecpar->codec_type = AVMEDIA_TYPE_DATA;
        data->codecpar->codec_id = AV_CODEC_ID_BIN_DATA;
        data->codecpar->codec_tag = MKTAG('g', 'p', 'm', 'd');
        data->time_base = AVRational{1, 1000};
        av_dict_set(&data->metadata, "handler_name", "GoPro MET", 0);

        check(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), "write the file");
        check(avformat_write_header(out, nullptr), "write the header");

        const AVRational inBase = in->streams[pictures]->time_base;
        while (av_read_frame(in, packet) >= 0) {
            if (packet->stream_index != pictures) {
                av_packet_unref(packet);
                continue;
            }
            // Writing the header may change a stream's time base, so times are converted to the
            // one it has now. In a base of 1/12800, for example, a start of 500 ms shifts both
            // times by 6400 ticks.
            av_packet_rescale_ts(packet, inBase, video->time_base);
            const int64_t shift = av_rescale_q(videoStartMs, AVRational{1, 1000}, video->time_base);
            packet->pts += shift;
            packet->dts += shift;
            packet->stream_index = video->index;
            packet->pos = -1;
            // This call takes over the packet's data and leaves it blank, so the packet can be
            // reused without an unref.
            check(av_interleaved_write_frame(out, packet), "write a picture");
        }
        for (const TelemetryPacket& t : packets) {
            check(av_new_packet(packet, int(t.bytes.size())), "make a packet");
            std::copy(t.bytes.begin(), t.bytes.end(), packet->data);
            packet->stream_index = data->index;
            packet->pts = packet->dts = av_rescale_q(t.startMs, AVRational{1, 1000}, data->time_base);
            packet->duration = av_rescale_q(t.durationMs, AVRational{1, 1000}, data->time_base);
            check(av_interleaved_write_frame(out, packet), "write a payload");
        }
        // Also writes out packets still held back for interleaving, so it has to come after the
        // last payload.
        check(av_write_trailer(out), "finish the file");
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}

}  // namespace ralvio::test
