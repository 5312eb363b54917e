// toren-sim: the simulated instrument as a separate process, serving one
// MIDI byte-stream link at a time on a Unix-domain socket. The application
// connects to it with --midi-socket PATH.
//
//   toren-sim --socket PATH [--model NAME] [--log FILE] [--delay MS]
//             [--slow] [--split] [--silent] [--silent-after N]
//             [--user-objects KIND:FIRST-LAST[,...]] [--refuse-ids ID|FIRST-LAST[,...]]
//             [--wrong-id-every N] [--corrupt-every N] [--truncate-every N]
//             [--refusal-reason-first] [--refuse-stores]
//
// The instrument holds the factory objects plus its own user objects: by
// default programs, multis, FX chains and key maps 1024 to 1099 (every seventh
// ID empty); --user-objects replaces that set (an empty list: none).
//
// Lines on standard input act as the instrument's own user:
//   send F0 07 41 ... F7     the instrument sends these bytes
//   arp <channel> <file>     writes the channel's arpeggiator block (hex) to file
//   save KIND ID PATH        writes the stored object's record to PATH
//   quit                     stop serving

#include "core/MidiByteStreamParser.h"
#include "model/MultiLayout.h"
#include "sim/TorenSimulator.h"

#include <juce_core/juce_core.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <set>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Parsed command-line settings; silentAfter -1 means replies are never cut off, and faults goes to
// the simulator unchanged.
struct Options
{
    juce::String socketPath, logPath, model = "toren";
    int delayMs = 0, silentAfter = -1;
    bool slow = false, split = false, silent = false, refuseStores = false;
    juce::String userObjects;
    bool userObjectsGiven = false;
    TorenSimulator::ReplyFaults faults;
};

// "5,10-12" -> {5, 10, 11, 12}
std::set<int> parseIdList(const juce::String& text)
{
    // Each comma-separated item is one ID or a FIRST-LAST range; a range with LAST below FIRST
    // adds nothing, a range is capped at 100000 IDs, and text that is not a number reads as 0.
    std::set<int> ids;
    for (const auto& item : juce::StringArray::fromTokens(text, ",", ""))
    {
        const auto first = item.upToFirstOccurrenceOf("-", false, false).getIntValue();
        const auto last =
            item.contains("-") ? item.fromFirstOccurrenceOf("-", false, false).getIntValue() : first;
        for (int id = first; id <= last && id - first < 100000; ++id)
            ids.insert(id);
    }
    return ids;
}

// A message waiting to go out, with the millisecond counter time at which it is due.
struct Pending
{
    double due;
    std::vector<juce::uint8> bytes;
};

// Set by the signal handler and read by the main loop, hence the sig_atomic_t type.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int)
{
    stopRequested = 1;
}

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// Bytes as upper-case two-digit hex separated by single spaces, e.g. F0 07 F7; used for the log
// and the arp dump.
juce::String toHex(const std::vector<juce::uint8>& bytes)
{
    juce::String s;
    for (auto b : bytes)
        s << juce::String::toHexString(b).paddedLeft('0', 2).toUpperCase() << " ";
    return s.trimEnd();
}

// An option taking a value consumes the next argument, and a missing value reads as empty (0 for
// numbers); any unknown argument, or no --socket, makes parsing fail.
bool parseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String a(argv[i]);
        auto next = [&]() -> juce::String { return i + 1 < argc ? juce::String(argv[++i]) : juce::String(); };
        if (a == "--socket")
            o.socketPath = next();
        else if (a == "--log")
            o.logPath = next();
        else if (a == "--model")
            o.model = next();
        else if (a == "--delay")
            o.delayMs = next().getIntValue();
        else if (a == "--silent-after")
            o.silentAfter = next().getIntValue();
        else if (a == "--slow")
            o.slow = true;
        else if (a == "--split")
            o.split = true;
        else if (a == "--silent")
            o.silent = true;
        else if (a == "--refuse-stores")
            o.refuseStores = true;
        else if (a == "--user-objects")
        {
            o.userObjects = next();
            o.userObjectsGiven = true;
        }
        else if (a == "--refuse-ids")
            o.faults.refuseIds = parseIdList(next());
        else if (a == "--wrong-id-every")
            o.faults.wrongIdEvery = next().getIntValue();
        else if (a == "--corrupt-every")
            o.faults.corruptEvery = next().getIntValue();
        else if (a == "--truncate-every")
            o.faults.truncateEvery = next().getIntValue();
        else if (a == "--refusal-reason-first")
            o.faults.refusalReasonFirst = true;
        else
            return false;
    }
    return o.socketPath.isNotEmpty();
}

// Returns the listening socket, or -1 when the path is too long or any step fails.
int listenOn(const juce::String& path)
{
    sockaddr_un address{};
    const auto p = path.toStdString();
    // The path must leave room for the terminating zero, which the zero-initialised address
    // supplies.
    if (p.size() >= sizeof(address.sun_path))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, p.c_str(), p.size());
    ::unlink(p.c_str());
    // Any existing file at the path is removed just before this, because bind refuses a path that
    // exists.
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    // Backlog 1: one link is served, and a second connection waits until the first is closed and
    // accept runs again.
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(s, 1) != 0)
    {
        ::close(s);
        return -1;
    }
    return s;
}
} // namespace

namespace
{
// A parameter of a multi record as the multi editor's cells read it.
int multiValue(const std::vector<juce::uint8>& record, int zone, int group, int number)
{
    // Walks the whole record to find the common part's layout and each zone's positions, then
    // reads the parameter with the reader the editor cell uses.
    const toren::RecordView v(record.data(), record.size());
    const auto walk = toren::walkMulti(v);
    // These group numbers are read per zone; every other group is read from the common part.
    const bool zoneGroup = group == 43 || group == 37 || group == 39 || group == 111 || group == 470;
    if (!zoneGroup)
        return toren::readCommon(v, walk.extended, group, number);
    // A zone the walk did not reach reads as 0.
    if (zone < 0 || zone >= walk.walkedZones)
        return 0;
    const auto& z = walk.zones[zone];
    if (group == 43)
        return toren::readZoneHeaderOrTail(v, z, number);
    if (group == 37)
        return toren::readControllerEntry(v, z, number);
    if (group == 470)
        return toren::readSequenceBlock(v, z, number);
    // Groups 39 and 111 fall through to the switch entry reader.
    return toren::readSwitchEntry(v, z, number, walk.extended);
}
} // namespace

int main(int argc, char** argv)
{
    // Exit status 2 for bad arguments or an unknown model, 1 when the socket cannot be opened, 0
    // after a normal stop.
    Options options;
    if (!parseArgs(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: toren-sim --socket PATH [--model NAME] [--log FILE] [--delay MS] [--slow] "
                     "[--split] [--silent] [--silent-after N] [--user-objects KIND:FIRST-LAST,...] "
                     "[--refuse-ids IDS] [--wrong-id-every N] [--corrupt-every N] [--truncate-every N] "
                     "[--refusal-reason-first] [--refuse-stores]\n"
                     "models: %s\n",
                     TorenSimulator::modelNames().joinIntoString(", ").toRawUTF8());
        return 2;
    }

    TorenSimulator sim;
    TorenSimulator::Identity identity;
    if (!TorenSimulator::identityForModel(options.model, identity))
    {
        std::fprintf(stderr, "toren-sim: unknown model %s\n", options.model.toRawUTF8());
        return 2;
    }
    sim.setIdentity(identity);
    sim.setReplyFaults(options.faults);
    sim.setRefuseStores(options.refuseStores);
    // Without --user-objects the simulator keeps its default user set; with it the set is cleared
    // first, so an empty list leaves none.
    if (options.userObjectsGiven)
        sim.clearUserObjects();
    // Each KIND:IDS item adds its IDs one at a time; since commas separate items,
    // "133:1024-1026,138:5" adds three IDs of kind 133 and ID 5 of kind 138.
    for (const auto& item : juce::StringArray::fromTokens(options.userObjects, ",", ""))
    {
        const int kind = item.upToFirstOccurrenceOf(":", false, false).getIntValue();
        for (int id : parseIdList(item.fromFirstOccurrenceOf(":", false, false)))
            sim.addUserObjects(kind, id, id);
    }

    // SIGINT and SIGTERM only set the flag, so the loop ends and removes the socket file; SIGPIPE
    // is ignored so that writing to a closed link fails instead of ending the process.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGPIPE, SIG_IGN);

    const int listener = listenOn(options.socketPath);
    if (listener < 0)
    {
        std::fprintf(stderr, "toren-sim: cannot listen on %s\n", options.socketPath.toRawUTF8());
        return 1;
    }
    // Opened for appending, so successive runs add to one file; each received message becomes one
    // hex line.
    std::FILE* log = options.logPath.isNotEmpty() ? std::fopen(options.logPath.toRawUTF8(), "a") : nullptr;
    std::printf("toren-sim: listening on %s\n", options.socketPath.toRawUTF8());
    // Flushed at once, so a process reading this output through a pipe sees the line as soon as
    // the socket listens.
    std::fflush(stdout);

    // Fixed seed: with --split the chunk sizes are the same on every run.
    juce::Random random(1);
    MidiByteStreamParser parser;
    std::deque<Pending> outgoing;
    // When the simulated link finishes its last queued message; queued messages never overlap on
    // it.
    double linkFreeAt = 0.0;
    int client = -1;
    int received = 0;
    std::string stdinLine;
    bool stdinOpen = true;

    // Schedules a message no earlier than asked and no earlier than the link is free; with --slow
    // it holds the link for its size at 3125 bytes a second, e.g. 10 bytes take 3.2 ms, and it
    // falls due when that time ends.
    auto queueOut = [&](std::vector<juce::uint8> bytes, double earliest)
    {
        const double start = juce::jmax(earliest, linkFreeAt);
        linkFreeAt = start + (options.slow ? 1000.0 * static_cast<double>(bytes.size()) / 3125.0 : 0.0);
        outgoing.push_back({linkFreeAt, std::move(bytes)});
    };

    while (!stopRequested)
    {
        pollfd fds[3];
        int count = 0;
        // Slot 0 watches the listener while no link is open and the link once one is; slot 1 is
        // standard input while it stays open.
        fds[count++] = {client >= 0 ? client : listener, POLLIN, 0};
        if (stdinOpen)
            fds[count++] = {STDIN_FILENO, POLLIN, 0};
        // Wakes at least every 200 ms to check the stop flag, sooner when the first queued message
        // falls due; an overdue one gives 0.
        int timeout = 200;
        if (!outgoing.empty())
            timeout = juce::jlimit(0, 200, static_cast<int>(outgoing.front().due - nowMs()));
        const int ready = ::poll(fds, static_cast<nfds_t>(count), timeout);
        // An interrupted poll goes on to the stop check; any other failure ends serving.
        if (ready < 0 && errno != EINTR)
            break;

        // Hang-up and error also count, so a closed link is found by the recv below.
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
        {
            if (client < 0)
            {
                // A new link starts with an empty parser and with no replies left over from the
                // previous one.
                client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                parser.reset();
                outgoing.clear();
            }
            else
            {
                juce::uint8 buffer[4096];
                const auto n = ::recv(client, buffer, sizeof(buffer), 0);
                // End of stream or a read error closes the link and returns to listening.
                if (n <= 0)
                {
                    ::close(client);
                    client = -1;
                }
                else
                {
                    // The parser may deliver several messages from one read, or none until a
                    // message completes across reads.
                    parser.feed(buffer, static_cast<size_t>(n),
                                [&](const juce::MidiMessage& m)
                                {
                                    std::vector<juce::uint8> bytes(m.getRawData(),
                                                                   m.getRawData() + m.getRawDataSize());
                                    if (log != nullptr)
                                    {
                                        std::fprintf(log, "%s\n", toHex(bytes).toRawUTF8());
                                        std::fflush(log);
                                    }
                                    ++received;
                                    // The simulator handles every message even when silent, so its
                                    // state still changes; only the replies are dropped.
                                    auto replies = sim.handleMessage(bytes);
                                    // With --silent-after 3 the first three messages are answered,
                                    // and from the fourth on none is.
                                    if (options.silent ||
                                        (options.silentAfter >= 0 && received > options.silentAfter))
                                        return;
                                    // Replies to one message keep their order, each due --delay ms
                                    // from now at the earliest.
                                    for (auto& r : replies)
                                        queueOut(std::move(r), nowMs() + options.delayMs);
                                });
                }
            }
        }

        if (stdinOpen && ready > 0 && count > 1 && (fds[1].revents & (POLLIN | POLLHUP)))
        {
            char buffer[1024];
            // At end of input the lines already complete are still handled below; a last part
            // without a newline is not.
            const auto n = ::read(STDIN_FILENO, buffer, sizeof(buffer));
            if (n <= 0)
                stdinOpen = false;
            else
                stdinLine.append(buffer, static_cast<size_t>(n));
            size_t eol;
            // Handles every complete line and keeps any partial one for the next read.
            while ((eol = stdinLine.find('\n')) != std::string::npos)
            {
                const juce::String line = juce::String(stdinLine.substr(0, eol)).trim();
                stdinLine.erase(0, eol + 1);
                if (line == "quit")
                    stopRequested = 1;
                else if (line.startsWith("arp "))
                {
                    // "arp <channel 0-15> <file>": the channel's arpeggiator
                    // block as hex into the file, for tests to read.
                    const auto words = juce::StringArray::fromTokens(line.substring(4), " ", "");
                    if (words.size() >= 2)
                    {
                        // block clamps the channel to 0 to 15, so a bad channel number dumps
                        // channel 0 or 15.
                        const auto block = sim.arpEditBuffers().block(words[0].getIntValue());
                        juce::File(words[1]).replaceWithText(toHex(block) + "\n");
                    }
                }
                else if (line.startsWith("multi-value "))
                {
                    // multi-value ZONE GROUP NUMBER FILE: what the multi edit
                    // buffer holds for a parameter, written to FILE.
                    const auto t = juce::StringArray::fromTokens(line.substring(12), " ", "");
                    if (t.size() >= 4)
                    {
                        // Reads the multi edit buffer's record and writes the parameter's value to
                        // the file as decimal text.
                        const auto record = sim.multiEditBuffers().record();
                        juce::File(t[3]).replaceWithText(juce::String(
                            multiValue(record, t[0].getIntValue(), t[1].getIntValue(), t[2].getIntValue())));
                    }
                }
                else if (line.startsWith("send "))
                {
                    std::vector<juce::uint8> bytes;
                    // Each token is read as hex and only its low byte kept, so "F0 07 F7" sends
                    // three bytes.
                    for (const auto& token : juce::StringArray::fromTokens(line.substring(5), " ", ""))
                        if (token.isNotEmpty())
                            bytes.push_back(static_cast<juce::uint8>(token.getHexValue32() & 0xFF));
                    // Sent without the --delay, but still behind messages already queued on the
                    // link.
                    queueOut(std::move(bytes), nowMs());
                }
                else if (line.startsWith("save "))
                {
                    // save KIND ID PATH: the stored record as it is, so that a
                    // test can read it without going through the system.
                    const auto parts = juce::StringArray::fromTokens(line.substring(5), " ", "");
                    if (parts.size() >= 3)
                    {
                        const auto record = sim.objectRecord(parts[0].getIntValue(), parts[1].getIntValue());
                        // Written as raw bytes, replacing any file already at PATH.
                        juce::File(parts[2]).replaceWithData(record.data(), record.size());
                    }
                }
            }
        }

        // Sends every message now due, in queue order.
        while (!outgoing.empty() && outgoing.front().due <= nowMs())
        {
            auto bytes = std::move(outgoing.front().bytes);
            outgoing.pop_front();
            // With no link open, due messages are dropped rather than kept for the next client.
            if (client < 0)
                continue;
            size_t offset = 0;
            while (offset < bytes.size())
            {
                size_t n = bytes.size() - offset;
                if (options.split)
                    n = std::min(n, static_cast<size_t>(1 + random.nextInt(16)));
                const auto sent = ::send(client, bytes.data() + offset, n, MSG_NOSIGNAL);
                // A failed send drops the rest of this message; the link's closing is then noticed
                // by the next recv.
                if (sent <= 0)
                    break;
                // A partial send resumes at the first unsent byte.
                offset += static_cast<size_t>(sent);
                if (options.split)
                    juce::Thread::sleep(1);
            }
        }
    }

    // The socket file is removed on the way out, so the next start finds the path free.
    if (client >= 0)
        ::close(client);
    ::close(listener);
    ::unlink(options.socketPath.toRawUTF8());
    if (log != nullptr)
        std::fclose(log);
    return 0;
}
