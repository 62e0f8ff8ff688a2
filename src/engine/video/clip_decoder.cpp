/*
 * Decodes a video clip held in memory, one frame at a time, and copies the current frame into a
 * texture. FFmpeg reads the bytes through ReadBytes and SeekBytes; DecodeNext feeds packets to the
 * decoder until a frame comes out. Open leaves the first frame in `shown`, so size, time and
 * CopyFrameTo work at once. AdvanceTo then decodes into `next` and swaps it in when its time has
 * come, and Rewind returns to the start for another pass.
 */
#include "engine/video/clip_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine::video {
namespace {

constexpr int kIoBufferBytes = 32 * 1024;
// Packets read while looking for one frame: bounds a stream of packets that never yield a frame.
constexpr int kMaxPacketsPerFrame = 4096;
// Only the containers our creatives come in: playlist formats would open further files or links.
constexpr const char* kAllowedContainers = "mov,matroska";
// The longest clip length believed from a container; past it the clip is taken to have none.
constexpr double kMaxLengthSeconds = 24 * 3600.0;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// FFmpeg's own messages would repeat, unformatted, what the player logs.
void QuietFfmpegLog() {
  static std::once_flag once;
  // The log level is global to the process, so this affects other FFmpeg use in it too; fatal
  // messages still get through.
  std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

}  // namespace

// Holds the FFmpeg objects and the decoding state. Its address is handed to the I/O context, so it
// must not move once Open has run.
struct ClipDecoder::Impl {
  // The whole file. FFmpeg reads from it for as long as the decoder lives, so it must stay
  // unchanged.
  std::string bytes;
  int64_t position = 0;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* shown = nullptr;
  AVFrame* next = nullptr;
  // True while `next` holds a decoded frame whose time has not yet come; decoding into `next` then
  // would lose that frame.
  bool next_ready = false;
  double next_time = 0;
  double shown_time = 0;
  // Set when no more packets can be read. The decoder may still hold frames, so decoder_drained
  // follows separately.
  bool input_ended = false;
  bool decoder_drained = false;
  int stream_index = -1;
  // Seconds per timestamp tick of the video stream.
  double time_base = 0;
  // The stream's first timestamp, in ticks, which counts as time zero.
  int64_t start_pts = 0;
  // In seconds; 0 when the length is not known.
  double length = 0;
  std::vector<uint8_t> staging;

  ~Impl() {
    sws_freeContext(scaler);
    av_frame_free(&shown);
    av_frame_free(&next);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    // The format context goes before the reader it uses. With custom I/O it does not free the
    // reader, which is released below.
    avformat_close_input(&format);
    if (io) {
      // Freed through io->buffer and not the pointer first allocated, because FFmpeg may have
      // replaced the buffer.
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }

  static int ReadBytes(void* opaque, uint8_t* buffer, int size) {
    auto& self = *static_cast<Impl*>(opaque);
    int64_t left = static_cast<int64_t>(self.bytes.size()) - self.position;
    // The end is reported as AVERROR_EOF, since FFmpeg does not accept 0 as an end of data. With
    // 10 bytes left a larger request gets 10, and the next call ends here.
    if (left <= 0 || size <= 0) return AVERROR_EOF;
    int count = static_cast<int>(std::min<int64_t>(size, left));
    std::memcpy(buffer, self.bytes.data() + self.position, static_cast<size_t>(count));
    self.position += count;
    return count;
  }

  static int64_t SeekBytes(void* opaque, int64_t offset, int whence) {
    auto& self = *static_cast<Impl*>(opaque);
    const auto size = static_cast<int64_t>(self.bytes.size());
    // AVSEEK_FORCE is a flag added to the mode and must be removed before comparing. AVSEEK_SIZE
    // asks for the size and moves nothing.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return size;
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? self.position : whence == SEEK_END ? size : -1;
    // Compared without adding first, so a huge offset cannot overflow. At position 900 of 1000,
    // moving by 100 reaches the end and is allowed; moving by 200 fails and leaves the position
    // alone.
    if (base < 0 || offset < -base || offset > size - base) return AVERROR(EINVAL);
    self.position = base + offset;
    return self.position;
  }

  double TimeOf(const AVFrame* frame, double fallback) const {
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return fallback;
    // With a time base of 1/1000 and a start of 500, timestamp 540 is 0.04 seconds. Times before
    // the start become 0.
    double seconds = static_cast<double>(pts - start_pts) * time_base;
    return std::isfinite(seconds) ? std::max(0.0, seconds) : fallback;
  }

  // 1: a frame in `out`; 0: every frame was decoded; negative: a failure, with `error` set.
  int DecodeNext(AVFrame* out, std::string& error) {
    // Asks the decoder for a frame before reading more, as one packet may yield none or several.
    // Packets of other streams count towards the limit too.
    for (int packets = 0; packets < kMaxPacketsPerFrame;) {
      int got = avcodec_receive_frame(codec, out);
      if (got == 0) {
        // Checked for every frame, because the size can change after the container's header was
        // accepted.
        if (out->width <= 0 || out->height <= 0 || out->width > kMaxVideoFrameSide ||
            out->height > kMaxVideoFrameSide) {
          error = fmt::format("a frame is {}x{}; at most {} on a side is played", out->width, out->height,
                              kMaxVideoFrameSide);
          return -1;
        }
        return 1;
      }
      // After the input has ended, a decoder asking for more has nothing left to give, so this
      // counts as the end and stops the loop.
      if (got == AVERROR_EOF || (got == AVERROR(EAGAIN) && input_ended)) {
        decoder_drained = true;
        return 0;
      }
      if (got != AVERROR(EAGAIN)) {
        error = fmt::format("the video does not decode ({})", AvError(got));
        return got;
      }
      // A read error past the header is a truncated file: what was read plays, then the clip ends.
      if (av_read_frame(format, packet) < 0) {
        input_ended = true;
        // A null packet starts draining: the frames still buffered in the decoder come out on the
        // following passes.
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      ++packets;
      if (packet->stream_index == stream_index) {
        int sent = avcodec_send_packet(codec, packet);
        // A damaged packet is skipped; the decoder hides what it can of the gap.
        if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN)) {
          av_packet_unref(packet);
          error = fmt::format("the video does not decode ({})", AvError(sent));
          return sent;
        }
      }
      // Each packet read holds a reference to its data, including those of other streams, and must
      // release it before the next read.
      av_packet_unref(packet);
    }
    error = fmt::format("no frame in {} packets", kMaxPacketsPerFrame);
    return -1;
  }

  bool Open(std::string_view name, std::string& error) {
    packet = av_packet_alloc();
    shown = av_frame_alloc();
    next = av_frame_alloc();
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    if (buffer) io = avio_alloc_context(buffer, kIoBufferBytes, 0, this, &ReadBytes, nullptr, &SeekBytes);
    // The context takes over the buffer only if it was created; otherwise the buffer is freed
    // here. Later failures leave the cleanup to the destructor.
    if (!io) av_free(buffer);
    format = avformat_alloc_context();
    if (!packet || !shown || !next || !io || !format) {
      error = fmt::format("'{}': out of memory for the decoder", name);
      return false;
    }
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Copied because the format context frees this string itself.
    format->format_whitelist = av_strdup(kAllowedContainers);
    // On failure avformat_open_input frees the context and nulls it; the custom reader stays ours.
    if (int opened = avformat_open_input(&format, nullptr, nullptr, nullptr); opened < 0) {
      error = fmt::format("'{}': not a playable video file ({})", name, AvError(opened));
      return false;
    }
    if (int found = avformat_find_stream_info(format, nullptr); found < 0) {
      error = fmt::format("'{}': the video's streams cannot be read ({})", name, AvError(found));
      return false;
    }
    const AVCodec* decoder = nullptr;
    // Returns a stream index or a negative error code, so stream_index must be checked before it
    // is used as an index.
    stream_index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_index == AVERROR_STREAM_NOT_FOUND) {
      error = fmt::format("'{}': the file has no video stream", name);
      return false;
    }
    if (stream_index < 0 || !decoder) {
      error = fmt::format("'{}': no decoder for the video stream ({})", name, AvError(stream_index));
      return false;
    }
    const AVStream* stream = format->streams[stream_index];
    const AVCodecParameters* parameters = stream->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxVideoFrameSide ||
        parameters->height > kMaxVideoFrameSide) {
      error = fmt::format("'{}': the video is {}x{}; at most {} on a side is played", name, parameters->width,
                          parameters->height, kMaxVideoFrameSide);
      return false;
    }
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, parameters) < 0) {
      error = fmt::format("'{}': the video decoder cannot be set up", name);
      return false;
    }
    // Decoded on the main thread, frame by frame as playback needs them.
    codec->thread_count = 1;
    if (int ready = avcodec_open2(codec, decoder, nullptr); ready < 0) {
      error = fmt::format("'{}': the video decoder cannot be opened ({})", name, AvError(ready));
      return false;
    }
    time_base = av_q2d(stream->time_base);
    start_pts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
      // The stream's duration is in its own ticks, the container's in AV_TIME_BASE units: 2500000
      // there means 2.5 seconds.
      length = static_cast<double>(stream->duration) * time_base;
    } else if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
      length = static_cast<double>(format->duration) / AV_TIME_BASE;
    }
    if (!std::isfinite(length) || length < 0 || length > kMaxLengthSeconds) length = 0;

    std::string why;
    // A clip is accepted only once a frame decodes. A result of 0 leaves `why` empty, and the
    // message then has no reason in brackets.
    if (DecodeNext(shown, why) != 1) {
      error = fmt::format("'{}': no frame of the video decodes{}", name, why.empty() ? "" : fmt::format(" ({})", why));
      return false;
    }
    shown_time = TimeOf(shown, 0);
    return true;
  }
};

ClipDecoder::ClipDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as the unique_ptr needs in order to delete it.
ClipDecoder::~ClipDecoder() = default;

std::unique_ptr<ClipDecoder> ClipDecoder::Open(std::string bytes, std::string_view name, std::string& error) {
  QuietFfmpegLog();
  auto impl = std::make_unique<Impl>();
  // The bytes must be in place before Impl::Open, which starts reading them.
  impl->bytes = std::move(bytes);
  if (!impl->Open(name, error)) return nullptr;
  return std::unique_ptr<ClipDecoder>(new ClipDecoder(std::move(impl)));
}

// Size comes from the frame being shown, so it can differ after AdvanceTo or Rewind.
int ClipDecoder::width() const { return impl_->shown->width; }
int ClipDecoder::height() const { return impl_->shown->height; }
double ClipDecoder::length() const { return impl_->length; }
double ClipDecoder::frameTime() const { return impl_->shown_time; }
// Becomes true only when a search for a further frame finds none, so showing the last frame is not
// enough by itself.
bool ClipDecoder::drained() const { return impl_->decoder_drained && !impl_->next_ready; }

bool ClipDecoder::AdvanceTo(double seconds, int max_frames, bool& changed, std::string& error) {
  auto& self = *impl_;
  changed = false;
  // Ends on the latest frame due at `seconds`, unless max_frames stops it sooner. With frames at
  // 0.04 and 0.08 and a target of 0.05, the first pass shows 0.04 and the second keeps 0.08 in
  // `next` for a later call.
  for (int decoded = 0; decoded < max_frames; ++decoded) {
    if (!self.next_ready) {
      int got = self.DecodeNext(self.next, error);
      if (got < 0) return false;
      if (got == 0) break;
      self.next_ready = true;
      // A frame without a timestamp takes the shown frame's time.
      self.next_time = self.TimeOf(self.next, self.shown_time);
    }
    if (self.next_time > seconds) break;
    // Only the pointers are swapped; the old picture, now in `next`, is then released so the frame
    // can be filled again.
    std::swap(self.shown, self.next);
    av_frame_unref(self.next);
    self.next_ready = false;
    self.shown_time = self.next_time;
    changed = true;
  }
  return true;
}

bool ClipDecoder::Rewind(std::string& error) {
  auto& self = *impl_;
  // The backward flag lets the seek land on a keyframe at or before the start, from which decoding
  // can begin.
  if (int sought = av_seek_frame(self.format, self.stream_index, self.start_pts, AVSEEK_FLAG_BACKWARD); sought < 0) {
    error = fmt::format("the video cannot go back to its start ({})", AvError(sought));
    return false;
  }
  // Drops frames left from the old position and ends draining; a drained decoder takes no packets
  // until it is flushed.
  avcodec_flush_buffers(self.codec);
  av_frame_unref(self.next);
  self.next_ready = false;
  self.input_ended = false;
  self.decoder_drained = false;
  // Decoded into `next`, so the picture on show survives if this fails.
  int got = self.DecodeNext(self.next, error);
  if (got < 0) return false;
  if (got == 0) {
    error = "no frame decodes after going back to the start";
    return false;
  }
  std::swap(self.shown, self.next);
  av_frame_unref(self.next);
  self.shown_time = self.TimeOf(self.shown, 0);
  return true;
}

bool ClipDecoder::CopyFrameTo(Texture2D& texture, std::string& error) {
  auto& self = *impl_;
  const AVFrame* frame = self.shown;
  const int width = frame->width;
  const int height = frame->height;
  // Source and target sizes match, so only the pixel format changes. The context is reused while
  // size and format stay the same, and replaced otherwise.
  self.scaler = sws_getCachedContext(self.scaler, width, height, static_cast<AVPixelFormat>(frame->format), width,
                                     height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!self.scaler) {
    error = "the video's pixel format cannot be converted";
    return false;
  }
  // The scaler writes whole aligned lines; it gets a padded buffer and the texture tight rows.
  const int row = width * 4;
  // At width 100 a row is 400 bytes and the stride 448, the next multiple of 64.
  const int stride = FFALIGN(row, 64);
  self.staging.resize(static_cast<size_t>(stride) * static_cast<size_t>(height) + 64);
  uint8_t* planes[4] = {self.staging.data(), nullptr, nullptr, nullptr};
  int strides[4] = {stride, 0, 0, 0};
  sws_scale(self.scaler, frame->data, frame->linesize, 0, height, planes, strides);
  texture.width = width;
  texture.height = height;
  texture.rgba.resize(static_cast<size_t>(row) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Copies row by row to leave out the padding: at width 100, row 1 goes from byte 448 to byte
    // 400.
    std::memcpy(texture.rgba.data() + static_cast<size_t>(y) * row,
                self.staging.data() + static_cast<size_t>(y) * stride, static_cast<size_t>(row));
  }
  // Marked after size and pixels are both in place; a failed conversion returns earlier and leaves
  // the texture untouched.
  texture.MarkChanged();
  return true;
}

}  // namespace engine::video
