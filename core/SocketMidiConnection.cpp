/*
 * Runs one Unix-domain stream socket link that a virtual input port and a virtual output port
 * share. Both openers from makePort call ensureConnected, which connects on demand and starts a
 * reader thread. The reader polls the socket together with a self-pipe, feeds the received bytes
 * to the byte stream parser and delivers each message to the shared input slot. Writes go out
 * under the same mutex that guards the descriptor. disconnect wakes the reader through the pipe,
 * joins it and closes the socket. A reader that sees the peer close clears the descriptor itself,
 * so the next open connects anew.
 */
#include "core/SocketMidiConnection.h"

#include "core/VirtualMidiInPort.h"
#include "core/VirtualMidiOutPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

SocketMidiConnection::SocketMidiConnection(const juce::String& socketPath)
    : juce::Thread("MIDI socket reader"), path(socketPath)
{
    // Without the pipe both ends stay -1, and the reader falls back to polling with a 200 ms
    // timeout.
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;
}

SocketMidiConnection::~SocketMidiConnection()
{
    disconnect();
    stopThread(2000);
    for (int p : wakePipe)
        if (p >= 0)
            ::close(p);
}

MidiPortRegistry::VirtualPort SocketMidiConnection::makePort(const juce::String& socketPath)
{
    // Both openers and the output's write callback hold the same shared connection, so it lives as
    // long as any of them does.
    auto connection = std::make_shared<SocketMidiConnection>(socketPath);
    MidiPortRegistry::VirtualPort port;
    port.name = "Socket " + socketPath;
    port.openInput = [connection](juce::MidiInputCallback& cb) -> std::unique_ptr<MidiInPort>
    {
        if (!connection->ensureConnected())
            return nullptr;
        return std::make_unique<VirtualMidiInPort>(connection->inputSlot(), cb);
    };
    port.openOutput = [connection]() -> std::unique_ptr<MidiOutPort>
    {
        if (!connection->ensureConnected())
            return nullptr;
        return std::make_unique<VirtualMidiOutPort>("socket", [connection](const juce::uint8* d, size_t n)
                                                    { connection->write(d, n); });
    };
    return port;
}

bool SocketMidiConnection::isConnected()
{
    std::lock_guard<std::mutex> l(fdLock);
    return fd >= 0;
}

bool SocketMidiConnection::ensureConnected()
{
    if (isConnected())
        return true;

    // A reader left over from a link the peer closed has finished by now or
    // finishes at once.
    stopThread(2000);

    const auto utf8 = path.toStdString();
    sockaddr_un address{};
    // sun_path must keep room for the terminating zero that the zeroed address supplies, so an
    // empty path, or one as long as the field or longer, is refused.
    if (utf8.empty() || utf8.size() >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, utf8.c_str(), utf8.size());

    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        ::close(s);
        return false;
    }
    // With a three-second send timeout, a peer that stops reading makes write end the link instead
    // of blocking forever.
    timeval timeout{3, 0};
    ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));

    {
        std::lock_guard<std::mutex> l(fdLock);
        fd = s;
    }
    // The parser is reset before the reader starts, so a half message from an earlier link does
    // not carry over.
    parser.reset();
    startThread();
    return true;
}

void SocketMidiConnection::closeSocket()
{
    std::lock_guard<std::mutex> l(fdLock);
    if (fd >= 0)
    {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        fd = -1;
    }
}

void SocketMidiConnection::disconnect()
{
    signalThreadShouldExit();
    if (wakePipe[1] >= 0)
    {
        const char b = 1;
        [[maybe_unused]] auto r = ::write(wakePipe[1], &b, 1);
    }
    // When this is called on the reader's own thread, the join is skipped, since a thread cannot
    // wait for itself.
    if (getCurrentThreadId() != getThreadId())
        stopThread(2000);
    closeSocket();
    if (wakePipe[0] >= 0)
    {
        char buf[16];
        // Draining the wake bytes keeps the next reader's poll from returning at once.
        while (::read(wakePipe[0], buf, sizeof(buf)) > 0)
        {
        }
    }
}

void SocketMidiConnection::write(const juce::uint8* data, size_t size)
{
    std::lock_guard<std::mutex> l(fdLock);
    if (fd < 0)
        return;
    size_t done = 0;
    while (done < size)
    {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
        const auto n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            // The peer is gone or stopped reading: end the link rather than
            // blocking the sender. The reader sees the shutdown and finishes.
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
        done += static_cast<size_t>(n);
    }
}

void SocketMidiConnection::run()
{
    int s;
    {
        std::lock_guard<std::mutex> l(fdLock);
        // The reader works on its own copy of the descriptor, and the lock is not held across poll
        // or recv.
        s = fd;
    }
    if (s < 0)
        return;

    juce::uint8 buffer[4096];
    while (!threadShouldExit())
    {
        pollfd fds[2] = {{s, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        // With the wake pipe, disconnect() interrupts the wait: no need to
        // wake up now and then to look at the exit flag.
        const int ready = ::poll(fds, wakePipe[0] >= 0 ? 2 : 1, wakePipe[0] >= 0 ? -1 : 200);
        if (ready < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        // ready == 0 is the timeout. A wake through the pipe alone leaves the socket's revents at
        // 0 and loops back to the exit check.
        if (ready == 0 || (fds[0].revents == 0))
            continue;

        const auto n = ::recv(s, buffer, sizeof(buffer), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break; // the peer closed the link
        parser.feed(buffer, static_cast<size_t>(n), [this](const juce::MidiMessage& m) { slot->deliver(m); });
    }

    std::lock_guard<std::mutex> l(fdLock);
    // Only the descriptor this reader used is closed; if closeSocket or a new connect has already
    // changed fd, it is left alone.
    if (fd == s)
    {
        ::close(fd);
        fd = -1;
    }
}
