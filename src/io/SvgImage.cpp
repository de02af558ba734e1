/*
 * Prepares SVG documents and has the separate glyphary-svg process draw them. svgDocument yields
 * the plain document, inflating gzip data and refusing anything past the document limit. renderSvg
 * and renderSvgNatural build a size request and an output byte cap, and renderRequest passes both
 * to runFilter. runFilter spawns the helper, sends the document to its standard input, gathers its
 * output within a deadline and a cap, and then reaps it. parseSvgReply splits the output into
 * images and checks that their number matches the request.
 */
#include "io/SvgImage.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "core/EngineText.h"
#include "io/MagickBridge.h"
#include "io/SvgProtocol.h"

// Passed to posix_spawn so that the helper inherits this process's environment.
extern char** environ;

namespace glyphary {

namespace {

using svgproto::kMaxDocumentBytes;
using svgproto::kMaxSide;

// A drawing gets this long, whatever the document asks for.
constexpr int kRenderTimeoutMs = 20000;

// Setting -1 makes a repeated close do nothing, and lets the read loop test fd < 0 to mean a
// stream is closed.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

std::string helperPath() { return CompanionPath("glyphary-svg"); }

// Runs the steps in order: document, then helper run, then reply parse. A reply that does not
// parse, or holds the wrong number of images, is reported as damaged SVG data.
bool renderRequest(ByteView data, const std::string& request, std::size_t expected, std::uint64_t outputCap,
                   std::vector<RgbaImage>& out, std::string& error) {
    out.clear();
    std::vector<std::uint8_t> document;
    if (!svgDocument(data, document, error)) return false;
    std::vector<std::uint8_t> reply;
    if (!runFilter(helperPath(), {request}, document, outputCap, kRenderTimeoutMs, reply, error)) return false;
    if (!parseSvgReply(reply, expected, out)) {
        error = EngineText("engine", "SVG图像数据损坏.");
        return false;
    }
    return true;
}

}  // namespace

// The two bytes every gzip stream starts with.
bool hasGzipSignature(ByteView data) { return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B; }

bool svgDocument(ByteView data, std::vector<std::uint8_t>& document, std::string& error) {
    document.clear();
    if (!hasGzipSignature(data)) {
        // Uncompressed input is checked against the limit before it is copied.
        if (data.size() > kMaxDocumentBytes) {
            error = EngineText("engine", "SVG文档太大.");
            return false;
        }
        document.assign(data.begin(), data.end());
        return true;
    }
    z_stream z{};
    // Adding 16 to the window bits makes zlib read only a gzip wrapper.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        error = EngineText("engine", "系统资源不足.");
        return false;
    }
    z.next_in = const_cast<Bytef*>(data.data());
    // avail_in is 32-bit, so the input length is capped to fit it.
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), UINT32_MAX));
    int status = Z_OK;
    std::uint8_t chunk[65536];
    // Runs while inflate keeps returning Z_OK; Z_STREAM_END ends the loop normally. Z_BUF_ERROR is
    // retried only if this round produced output, so truncated input ends the loop without
    // reaching the stream end.
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - z.avail_out;
        // Compression bombs stop at the document limit, not when memory runs out.
        if (document.size() + produced > kMaxDocumentBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        document.insert(document.end(), chunk, chunk + produced);
        if (status == Z_BUF_ERROR && produced > 0) status = Z_OK;
    }
    inflateEnd(&z);
    // Any ending other than the stream end counts as failure: Z_MEM_ERROR (also set at the limit)
    // gets one message, every other status the damaged-data one.
    if (status != Z_STREAM_END) {
        document.clear();
        error = status == Z_MEM_ERROR ? EngineText("engine", "SVG文档太大.") : EngineText("engine", "SVG压缩数据损坏.");
        return false;
    }
    return true;
}

// Builds the request and cap, e.g. sizes {32,32},{48,16} give "32x32,48x16" and cap (12 + 4096) +
// (12 + 3072) = 7192: a 12-byte header plus 4 bytes a pixel for each image.
bool renderSvg(ByteView data, const std::vector<std::pair<int, int>>& sizes, std::vector<RgbaImage>& out,
               std::string& error) {
    std::string request;
    std::uint64_t cap = 0;
    for (auto [w, h] : sizes) {
        request += (request.empty() ? "" : ",") + std::to_string(w) + "x" + std::to_string(h);
        cap += 12 + 4ull * std::max(w, 0) * std::max(h, 0);
    }
    std::vector<std::pair<int, int>> checked;
    int natural = 0;
    // Checked with the helper's own parser before anything is spawned, so zero, negative or
    // over-1024 sides, more than 64 sizes, or an empty list fail here.
    if (!svgproto::parseSizeRequest(request, checked, natural)) {
        error = EngineText("engine", "SVG图像的尺寸非法.");
        return false;
    }
    // `expected` is the number of sizes, so the reply must hold exactly one image per size.
    return renderRequest(data, request, sizes.size(), cap, out, error);
}

bool renderSvgNatural(ByteView data, int limit, RgbaImage& out, std::string& error) {
    // Keeps the limit in 1..1024, e.g. 0 becomes 1 and 5000 becomes 1024; the cap then allows one
    // image of that square.
    limit = std::clamp(limit, 1, kMaxSide);
    std::vector<RgbaImage> images;
    if (!renderRequest(data, "natural:" + std::to_string(limit), 1, 12 + 4ull * limit * limit, images, error))
        return false;
    // renderRequest with expected 1 succeeds only with exactly one image, so front() exists.
    out = std::move(images.front());
    return true;
}

bool readSvg(ByteView data, codecs::CodecImage& out, std::string& error) {
    out = {};
    codecs::CodecFrame frame;
    if (!renderSvgNatural(data, kMaxSide, frame.image, error)) return false;
    // The drawn image is full RGBA, so it is recorded as 32 bits.
    frame.bitCount = 32;
    out.frames.push_back(std::move(frame));
    return true;
}

bool parseSvgReply(ByteView reply, std::size_t expected, std::vector<RgbaImage>& out) {
    out.clear();
    ByteReader r(reply);
    std::uint64_t at = 0;
    // Each record is a 12-byte header ("GSVG", width, height) followed by width x height x 4 pixel
    // bytes; records follow each other until the reply ends.
    while (at < reply.size()) {
        auto magic = r.slice(at, 4);
        auto w = r.u32(at + 4), h = r.u32(at + 8);
        // A header cut short makes w or h empty, and that fails here like a bad magic or side.
        if (!magic || std::memcmp(magic->data(), "GSVG", 4) != 0 || !w || !h || *w < 1 || *h < 1 ||
            *w > static_cast<std::uint32_t>(kMaxSide) || *h > static_cast<std::uint32_t>(kMaxSide))
            return false;
        auto pixels = r.slice(at + 12, 4ull * *w * *h);
        // Missing pixel bytes, or one image beyond kMaxImages, fail the whole reply.
        if (!pixels || out.size() >= static_cast<std::size_t>(svgproto::kMaxImages)) return false;
        RgbaImage image(static_cast<int>(*w), static_cast<int>(*h));
        std::memcpy(image.pixels.data(), pixels->data(), pixels->size());
        out.push_back(std::move(image));
        at += 12 + pixels->size();
    }
    // An empty reply always fails; expected 0 accepts any count.
    return !out.empty() && (expected == 0 || out.size() == expected);
}

bool runFilter(const std::string& program, const std::vector<std::string>& args, ByteView input, std::size_t outputCap,
               int timeoutMs, std::vector<std::uint8_t>& output, std::string& error) {
    output.clear();
    // Standard input is a socket so that a child that stops reading gives an error rather than
    // a SIGPIPE to the caller.
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
    // Close-on-exec keeps the parent's ends out of the child; the copies made onto fds 0, 1 and 2
    // do not carry the flag, so the child keeps those.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
        ::pipe2(err, O_CLOEXEC) != 0) {
        for (int* p : {in, out, err}) closeFd(p[0]), closeFd(p[1]);
        error = EngineText("engine", "操作系统错误.");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[1], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends, so the parent's reads see end of file once the child
    // closes its output.
    closeFd(in[1]);
    closeFd(out[1]);
    closeFd(err[1]);
    if (spawned != 0) {
        for (int* p : {in, out, err}) closeFd(p[0]);
        error = FillText(EngineText("engine", "不能启动 %1: %2"), {program, std::strerror(spawned)});
        return false;
    }
    // Non-blocking ends let one poll round send or read only what is ready, without stalling the
    // deadline checks.
    for (int fd : {in[0], out[0], err[0]}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // With no input, the child sees end of file at once.
    if (input.empty()) ::shutdown(in[0], SHUT_WR);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t written = 0;
    std::string messages;
    bool timedOut = false, tooMuch = false;
    while (out[0] >= 0 || err[0] >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd fds[3] = {{in[0], POLLOUT, 0}, {out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        // A negative fd makes poll skip the input once everything is sent.
        if (written >= input.size()) fds[0].fd = -1;
        // Waits at most a second at a time, so the deadline is checked again; an interrupted poll
        // simply loops.
        if (::poll(fds, 3, static_cast<int>(std::min<long long>(left, 1000))) < 0 && errno != EINTR) {
            timedOut = true;  // cannot wait for it any more: it is stopped
            break;
        }
        if (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) {
            const ssize_t n = ::send(in[0], input.data() + written, input.size() - written, MSG_NOSIGNAL);
            if (n > 0) written += static_cast<std::size_t>(n);
            // Any send error other than EAGAIN or EINTR ends sending as if all input had been
            // sent.
            if (n < 0 && errno != EAGAIN && errno != EINTR) written = input.size();  // the child stopped reading
            if (written >= input.size()) ::shutdown(in[0], SHUT_WR);
        }
        std::uint8_t buffer[65536];
        for (int k : {1, 2}) {
            int& fd = k == 1 ? out[0] : err[0];
            if (fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                closeFd(fd);
            } else if (n > 0 && k == 1) {
                // Going past the cap stops collection at once, and the helper is then killed.
                if (output.size() + static_cast<std::size_t>(n) > outputCap) {
                    tooMuch = true;
                    break;
                }
                output.insert(output.end(), buffer, buffer + n);
            } else if (n > 0 && messages.size() < 4096) {
                messages.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
            }
        }
        if (tooMuch) break;
    }
    for (int* p : {in, out, err}) closeFd(p[0]);
    // A child that closed its output may still not end: it gets until the deadline.
    int status = 0;
    pid_t ended = 0;
    // Polls for the child's end every 2 ms until the deadline, retrying after signal
    // interruptions.
    while (!timedOut && !tooMuch) {
        ended = ::waitpid(pid, &status, WNOHANG);
        if (ended < 0 && errno == EINTR) continue;
        if (ended != 0) break;
        if (std::chrono::steady_clock::now() >= deadline)
            timedOut = true;
        else
            ::usleep(2000);
    }
    // Zero also means the wait was skipped after a timeout or too much output; the child is killed
    // and reaped so that it does not linger.
    if (ended == 0) {  // still running: stopped
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }
    // The reason is chosen in order: timeout, too much output, signal, then the first line of
    // standard error, with a generic message when none of these gives text.
    if (ended < 0 || timedOut || tooMuch || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        output.clear();
        error.clear();
        if (timedOut)
            error = EngineText("engine", "处理时间太长, 已停止.");
        else if (tooMuch)
            error = EngineText("engine", "输出数据太多.");
        else if (ended > 0 && WIFSIGNALED(status))
            error = FillText(EngineText("engine", "处理被中止 (信号 %1)."), {std::to_string(WTERMSIG(status))});
        else if (ended > 0)
            error = messages.substr(0, messages.find('\n'));
        if (error.empty()) error = EngineText("engine", "处理失败.");
        return false;
    }
    return true;
}

}  // namespace glyphary
