/*
 * Runs MidiCntrState over a SocketMidiConnection port against a Unix stream socket, first with a
 * peer inside the test and then with the separate simulator program. Each test registers the
 * socket path as a virtual port under a PortListGuard, opens input and output on port 1, and
 * checks the identity exchange, peers that close or are missing, and reconnecting.
 */
#include "core/MidiCntrState.h"
#include "core/SocketMidiConnection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace toren::test;

namespace
{
juce::File tempSocket()
{
    return juce::File::createTempFile(".sock");
}

// A peer in this process: accepts one connection, then writes what the test
// scripts and records what it reads.
struct InProcessPeer
{
    // Listening socket bound to path; client is the one accepted connection, -1 while none is
    // open.
    int listener = -1;
    int client = -1;
    juce::File path = tempSocket();

    InProcessPeer()
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const auto p = path.getFullPathName().toStdString();
        // Copies the path without its NUL; the zero-initialised address supplies the terminator.
        std::memcpy(a.sun_path, p.c_str(), p.size());
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        ::listen(listener, 1);
    }
    ~InProcessPeer()
    {
        if (client >= 0)
            ::close(client);
        ::close(listener);
        path.deleteFile();
    }
    void accept() { client = ::accept(listener, nullptr, nullptr); }
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE.
    void write(const Bytes& b) { ::send(client, b.data(), b.size(), MSG_NOSIGNAL); }
    void closeClient()
    {
        ::close(client);
        client = -1;
    }
    Bytes readSome()
    {
        Bytes b(4096);
        // MSG_DONTWAIT returns at once; an error or empty read gives an empty Bytes, so waitFor
        // can poll it.
        const auto n = ::recv(client, b.data(), b.size(), MSG_DONTWAIT);
        b.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return b;
    }
};
} // namespace

TEST(SocketMidiConnection, ByteStreamPeerWithGarbageAndSplitReads)
{
    PortListGuard guard;
    InProcessPeer peer;
    MidiPortRegistry::addVirtualPort(SocketMidiConnection::makePort(peer.path.getFullPathName()));
    EXPECT_EQ(MidiPortRegistry::inputNames()[0], "Socket " + peer.path.getFullPathName());

    MidiCntrState state;
    // accept blocks until openInput connects, so it runs on its own thread and is joined before
    // the output opens.
    std::thread acceptor([&] { peer.accept(); });
    state.openInput(1);
    acceptor.join();
    state.getOutput().open(1);
    ASSERT_TRUE(state.isInputOpen());
    ASSERT_TRUE(state.getOutput().isOpen());

    state.requestIdentity();
    // F0 7E 7F 06 01 F7 is the standard MIDI identity request; the peer must see exactly those
    // bytes.
    ASSERT_TRUE(waitFor([&] { return toHex(peer.readSome()) == "F0 7E 7F 06 01 F7"; }));

    // Stray bytes, an unterminated SysEx, a clock byte inside the reply, and
    // the reply itself cut into single bytes.
    peer.write(hex("12 34 F0 07 41 B0 07 10"));
    // One send per byte makes the reader get the reply in one-byte pieces, with the F8 clock among
    // them.
    for (auto b : hex("F0 7E 00 06 02 07 41 F8 00 01 00 F7"))
        peer.write({b});
    ASSERT_TRUE(waitFor([&] { return state.isIdentified(); }));
    EXPECT_EQ(state.getDeviceName(), "QUELLMAR TOREN");
}

TEST(SocketMidiConnection, PeerThatClosesJustClosesTheLink)
{
    PortListGuard guard;
    InProcessPeer peer;
    MidiPortRegistry::addVirtualPort(SocketMidiConnection::makePort(peer.path.getFullPathName()));
    MidiCntrState state;
    std::thread acceptor([&] { peer.accept(); });
    state.openInput(1);
    acceptor.join();
    state.getOutput().open(1);

    peer.closeClient();
    // Gives the connection time to see the closed peer before the sends below.
    juce::Thread::sleep(100);
    // Sends into the closed link are dropped, nothing blocks.
    Bytes big(100000, 0x10);
    // F0 and F7 frame the 100000 bytes as one SysEx message.
    big.front() = 0xF0;
    big.back() = 0xF7;
    for (int i = 0; i < 5; ++i)
        state.sendSysEx(juce::MemoryBlock(big.data(), big.size()));
    state.requestIdentity();

    // Reopening connects again.
    std::thread again([&] { peer.accept(); });
    state.openInput(1);
    again.join();
    state.getOutput().open(1);
    state.requestIdentity();
    // contains rather than equality, since one read may also hold other bytes sent on the new
    // link.
    ASSERT_TRUE(waitFor([&] { return toHex(peer.readSome()).contains("F0 7E 7F 06 01 F7"); }));
}

TEST(SocketMidiConnection, NoPeerLeavesThePortClosed)
{
    PortListGuard guard;
    MidiPortRegistry::addVirtualPort(SocketMidiConnection::makePort("/nonexistent/toren.sock"));
    MidiCntrState state;
    state.openInput(1);
    state.getOutput().open(1);
    EXPECT_FALSE(state.isInputOpen());
    EXPECT_FALSE(state.getOutput().isOpen());
}

TEST(SocketMidiConnection, IdentifiesTheSimulatorProcess)
{
    const auto simulator = juce::File(TOREN_BINARY_DIR).getChildFile("bin/toren-sim");
    ASSERT_TRUE(simulator.existsAsFile());
    for (const char* extra : {"", "--split"})
    {
        PortListGuard guard;
        const auto path = tempSocket();
        // With no file at the path, the wait below succeeds only once the simulator has made its
        // socket.
        path.deleteFile();
        juce::ChildProcess child;
        juce::StringArray args{simulator.getFullPathName(), "--socket", path.getFullPathName()};
        // The empty string runs the simulator without the extra argument.
        if (*extra != 0)
            args.add(extra);
        ASSERT_TRUE(child.start(args, 0));
        ASSERT_TRUE(waitFor([&] { return path.exists(); }));

        MidiPortRegistry::addVirtualPort(SocketMidiConnection::makePort(path.getFullPathName()));
        MidiCntrState state;
        state.openInput(1);
        state.getOutput().open(1);
        state.requestIdentity();
        EXPECT_TRUE(waitFor([&] { return state.isIdentified(); })) << extra;
        EXPECT_EQ(state.getDeviceName(), "QUELLMAR TOREN") << extra;

        child.kill();
        juce::Thread::sleep(100);
        state.requestIdentity(); // into a dead link: dropped
        path.deleteFile();
    }
}
