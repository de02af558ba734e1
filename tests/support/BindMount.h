#pragma once
// Runs a piece of a test in a child process with a mount table of its own, so the bind mount it
// makes goes away with the child whatever happens there. Root gets such a table directly;
// other users only where the system lets them have a user namespace.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace testsupport {

// Bind-mounts `source` on `target` in the child, runs `work` there and hands back what it
// returned in `output`. False with `refusal` set only when the mount cannot be made here; a
// child that fails in `work` says so in `output`, so the test comparing it fails.
inline bool withBindMount(const std::string& source, const std::string& target,
                          const std::function<std::string()>& work, std::string& output, std::string& refusal) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        refusal = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        refusal = std::string("no child process: ") + std::strerror(errno);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The first byte tells the parent what follows: '=' a result, '!' a refusal.
        auto answer = [&](char kind, const std::string& text) {
            const std::string message = kind + text;
            for (std::size_t sent = 0; sent < message.size();) {
                const ssize_t n = ::write(pipeEnds[1], message.data() + sent, message.size() - sent);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::_exit(0);
        };
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            answer('!', std::string("no mount table of our own: ") + std::strerror(errno));
        // Private, so the mount is not passed on to the tables this one was copied from.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            answer('!', std::string("mounts cannot be made private: ") + std::strerror(errno));
        if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
            answer('!', std::string("bind mount refused: ") + std::strerror(errno));
        answer('=', work());
    }
    ::close(pipeEnds[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!message.empty() && message[0] == '!') {
        refusal = message.substr(1);
        return false;
    }
    output = !message.empty() && WIFEXITED(status) ? message.substr(1) : "the child ended without an answer";
    return true;
}

}  // namespace testsupport
