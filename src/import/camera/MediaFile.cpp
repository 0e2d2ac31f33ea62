/*
 * Opens a video through libavformat and answers questions about its length, tags and telemetry
 * stream, then hands out one stream's packets in file order. All state of an open file sits in
 * Context, which open() replaces; without one, the other methods give empty results. The time of
 * the first picture is found once on opening and subtracted from both the length and the packet
 * times, so the two share one clock. Reading only moves forward: changing the stream goes on from
 * the current place in the file.
 */
#include "import/camera/MediaFile.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/error.h>
}

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace ralvio::Import {

namespace {

constexpr const char* kCannotOpen = "Cannot open the video";

// av_strerror fills in a generic text even for a code it does not know, so its result needs no
// check.
std::string avErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// A missing tag and an empty one look the same to the caller.
std::string tag(AVDictionary* metadata, const char* key) {
    const AVDictionaryEntry* entry = av_dict_get(metadata, key, nullptr, 0);
    return entry && entry->value ? entry->value : "";
}

}  // namespace

// Owns the libavformat objects, so any early return from open() releases what was set up so far.
struct MediaFile::Context {
    AVFormatContext* format = nullptr;
    AVPacket* packet = nullptr;
    int video = -1;
    double originSec = 0;  // the first picture's time, where the player's position is 0
    // The stream the discard flags are set for; -1 until the first read.
    int readingStream = -1;

    ~Context() {
        // Both calls accept null pointers, so a partly built context can be destroyed too.
        av_packet_free(&packet);
        avformat_close_input(&format);
    }
};

MediaFile::MediaFile() = default;
// Defined here because Context is an incomplete type outside this source.
MediaFile::~MediaFile() = default;

// A failed call leaves no file open: the old context is dropped first, and the new one is stored
// only after every step has succeeded.
IoResult MediaFile::open(const std::string& path) {
    context_.reset();
    path_ = path;
    struct stat info {};
    // Asking the system first gives its own error for a missing file, and lets a directory be
    // reported as such.
    if (::stat(path.c_str(), &info) != 0) return IoResult::failure(ioErrorText(kCannotOpen, path, errno));
    if (S_ISDIR(info.st_mode)) return IoResult::failure(ioErrorText(kCannotOpen, path, EISDIR));

    auto context = std::make_unique<Context>();
    int code = avformat_open_input(&context->format, path.c_str(), nullptr, nullptr);
    if (code < 0)
        return IoResult::failure(std::string(kCannotOpen) + " \"" + path + "\": " + avErrorText(code));
    code = avformat_find_stream_info(context->format, nullptr);
    if (code < 0)
        return IoResult::failure(std::string(kCannotOpen) + " \"" + path + "\": " + avErrorText(code));
    context->packet = av_packet_alloc();
    if (!context->packet) return IoResult::failure(ioErrorText(kCannotOpen, path, ENOMEM));

    AVFormatContext* f = context->format;
    context->video = av_find_best_stream(f, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // The search returns varying negative error codes; they become the one value for no video.
    if (context->video < 0) context->video = -1;
    // The player counts from the container's start and makes its first picture position 0.
    if (context->video >= 0) {
        const AVStream* v = f->streams[context->video];
        // Stream times count in the stream's own time base: 1001 ticks of 1/30000 s make about
        // 0.033 s.
        if (v->start_time != AV_NOPTS_VALUE) context->originSec = v->start_time * av_q2d(v->time_base);
    } else if (f->start_time != AV_NOPTS_VALUE) {
        context->originSec = f->start_time / double(AV_TIME_BASE);
    }
    context_ = std::move(context);
    return IoResult::success();
}

bool MediaFile::hasVideo() const {
    return context_ && context_->video >= 0;
}

int64_t MediaFile::lengthMs() const {
    if (!context_ || context_->format->duration == AV_NOPTS_VALUE || context_->format->duration <= 0)
        return 0;
    const AVFormatContext* f = context_->format;
    const double startSec = f->start_time == AV_NOPTS_VALUE ? 0.0 : f->start_time / double(AV_TIME_BASE);
    const double endSec = startSec + f->duration / double(AV_TIME_BASE);
    // The duration counts from the container's start, not from the first picture: a container from
    // 0 to 10 s whose picture begins at 0.5 s gives 9500 ms.
    const double ms = (endSec - context_->originSec) * 1000.0;
    return std::isfinite(ms) && ms > 0 ? std::llround(ms) : 0;
}

int MediaFile::telemetryStream() const {
    if (!context_) return -1;
    const AVFormatContext* f = context_->format;
    // The codec tag is looked for in all streams before any handler name, so a tagged stream wins
    // over an earlier one that matches by name only.
    for (unsigned i = 0; i < f->nb_streams; ++i)
        if (f->streams[i]->codecpar->codec_tag == MKTAG('g', 'p', 'm', 'd')) return int(i);
    for (unsigned i = 0; i < f->nb_streams; ++i) {
        const AVStream* s = f->streams[i];
        if (s->codecpar->codec_type == AVMEDIA_TYPE_DATA &&
            trimmed(tag(s->metadata, "handler_name")) == "GoPro MET")
            return int(i);
    }
    return -1;
}

std::string MediaFile::containerTag(const char* key) const {
    return context_ ? tag(context_->format->metadata, key) : "";
}

std::string MediaFile::videoTag(const char* key) const {
    return hasVideo() ? tag(context_->format->streams[context_->video]->metadata, key) : "";
}

// False with a successful `error` means the end of the file, or no such stream; false with a
// failure means the read broke off. Callers must look at both.
bool MediaFile::nextPacket(int stream, Packet& packet, IoResult& error) {
    error = IoResult::success();
    if (!context_ || stream < 0 || unsigned(stream) >= context_->format->nb_streams) return false;
    AVFormatContext* f = context_->format;
    // The flags stay set in the format context, so they are written only when the stream changes.
    if (context_->readingStream != stream) {
        // Only this stream's packets are read from the file; the pictures are skipped.
        for (unsigned i = 0; i < f->nb_streams; ++i)
            f->streams[i]->discard = int(i) == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
        context_->readingStream = stream;
    }
    AVPacket* p = context_->packet;
    for (;;) {
        const int code = av_read_frame(f, p);
        if (code == AVERROR_EOF) return false;
        if (code < 0) {
            error = IoResult::failure("Cannot read the video \"" + path_ + "\": " + avErrorText(code));
            return false;
        }
        if (p->stream_index != stream) {
            // Packets of other streams can still arrive despite the flags; each must be released
            // before the next read.
            av_packet_unref(p);
            continue;
        }
        const AVRational base = f->streams[stream]->time_base;
        const int64_t pts = p->pts != AV_NOPTS_VALUE ? p->pts : p->dts;
        // A packet without any time gets NaN, which parseGpmf refuses. Otherwise a pts of 2000 in
        // a 1/1000 base with the first picture at 0.5 s gives 1500 ms.
        packet.startMs =
            pts == AV_NOPTS_VALUE ? std::nan("") : (pts * av_q2d(base) - context_->originSec) * 1000.0;
        packet.durationMs = p->duration > 0 ? p->duration * av_q2d(base) * 1000.0 : 0.0;
        // Copied before the unref below, which gives up the packet's buffer.
        packet.bytes.assign(p->data, p->data + p->size);
        av_packet_unref(p);
        return true;
    }
}

}  // namespace ralvio::Import
