// Timings of the object model: loading the built-in bank images against a
// plain memory scan of the same bytes, the one-pass load against the
// slot-by-slot scan on a damaged image, record replacement, the multi walk
// and the FX chain categories.

#include "BenchSupport.h"

#include "model/FactoryData.h"
#include "model/MultiLayout.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace
{
// The head-tag scan as the bank format describes it: for every slot, search
// from where the previous record began, to the end of the image if need be.
std::vector<int> slotBySlotScan(int kind, const juce::MemoryBlock& image, int slots)
{
    // Each slot's tag is built in `tag`: the first 10 bytes of the kind's head tag followed by the
    // slot number as four digits. Slot 7, for example, appends "0007", giving a 14-byte pattern.
    const auto* info = toren::kindInfo(kind);
    const auto* data = static_cast<const uint8_t*>(image.getData());
    const size_t size = image.getSize();
    // Indices 0 to slots + 1 are kept. Index 0, and any slot whose tag is never found, stay 0.
    std::vector<int> offsets(static_cast<size_t>(slots) + 2, 0);
    char tag[16];
    std::memcpy(tag, info->headTag, 10);
    size_t scan = 0;
    for (int d = 1; d <= slots + 1; ++d)
    {
        // The buffer size of 6 leaves room for the four digits and the terminating NUL that
        // snprintf writes after them.
        std::snprintf(tag + 10, 6, "%04d", d);
        const uint8_t* p = data + scan;
        // `last` is the final position where a whole 14-byte tag still fits; images shorter than
        // 14 bytes are not searched at all.
        const uint8_t* const last = size >= 14 ? data + size - 14 : data;
        while (size >= 14 && p <= last)
        {
            // memchr jumps to the next byte equal to the tag's first character. A full 14-byte
            // compare is made only there, and a mismatch resumes one byte further on.
            p = static_cast<const uint8_t*>(std::memchr(p, tag[0], static_cast<size_t>(last - p) + 1));
            if (p == nullptr)
                break;
            if (std::memcmp(p, tag, 14) == 0)
            {
                // The stored offset is where the body begins, i.e. the tag position plus the
                // kind's bodyStart.
                offsets[static_cast<size_t>(d)] = static_cast<int>(p - data) + info->bodyStart;
                // Only a found tag moves `scan` forward. A missing slot leaves it where it was, so
                // the next slot searches again from the same point, possibly to the end of the
                // image. Each missing tag therefore costs roughly one pass over the rest of the
                // image.
                scan = static_cast<size_t>(p - data) + static_cast<size_t>(info->bodyStart);
                break;
            }
            ++p;
        }
    }
    return offsets;
}

// A plain pass over the bytes: every occurrence of the 10-character head tag.
long long memmemPass(const juce::MemoryBlock& image, const char* tag)
{
    const auto* data = static_cast<const char*>(image.getData());
    const size_t size = image.getSize();
    long long found = 0;
    const char* p = data;
    while (true)
    {
        // memmem is a GNU extension. After each hit the search resumes one byte further on, so
        // overlapping occurrences are also counted; at the end of the data the remaining length is
        // 0 and no hit is returned.
        const void* hit = memmem(p, static_cast<size_t>(data + size - p), tag, 10);
        if (hit == nullptr)
            break;
        ++found;
        p = static_cast<const char*>(hit) + 1;
    }
    return found;
}

// Counts every byte equal to `first` in a single memchr sweep. This is the cheapest possible pass
// over the image and serves as the lower yardstick for the bank loads.
long long memchrPass(const juce::MemoryBlock& image, char first)
{
    const auto* data = static_cast<const char*>(image.getData());
    const size_t size = image.getSize();
    long long found = 0;
    const char* p = data;
    while (true)
    {
        p = static_cast<const char*>(std::memchr(p, first, static_cast<size_t>(data + size - p)));
        if (p == nullptr)
            break;
        ++found;
        ++p;
    }
    return found;
}

// A program image of about 5 MB (4095 framed slots of ~1200 bytes) whose head
// tags are destroyed in `missing` slots spread over the bank.
juce::MemoryBlock damagedProgramImage(int missing)
{
    const auto* info = toren::kindInfo(toren::kind::program);
    juce::MemoryOutputStream out;
    out << info->bankHead;
    juce::Random rng(42);
    // The damaged slots are the multiples of `step` up to `missing` of them. For 100 the step is
    // 40, giving slots 40, 80, …, 4000, so exactly 100 (slot 4040 has 4040 / 40 = 101). For 1000
    // the step is 4, giving slots 4 to 4000. For 3000 the step is 1, giving slots 1 to 3000.
    const int step = 4095 / missing;
    for (int slot = 1; slot <= 4096; ++slot)
    {
        const auto digits = juce::String(slot).paddedLeft('0', 4);
        const bool broken = slot % step == 0 && slot / step <= missing;
        out << (broken ? "Prog*Dat*X" : info->headTag) << digits << info->innerHead;
        char payload[1200];
        // The payload is random but comes from a fixed seed (42), so every run builds the same
        // image. Its first 20 bytes are overwritten with a space-padded name.
        for (auto& c : payload)
            c = static_cast<char>(rng.nextInt(256));
        std::memcpy(payload, "Damaged Program     ", 20);
        out.write(payload, sizeof(payload));
        out << info->innerTail << info->tailTag << digits;
    }
    out << info->bankTail;
    return out.getMemoryBlock();
}
} // namespace

int main()
{
    std::printf("Object model\n");

    // 1. The eight built-in images.
    std::map<int, juce::MemoryBlock> images;
    double unpack = 0;
    for (int kind : toren::factoryLoadOrder)
        unpack += bench::secondsOf([&] { images[kind] = FactoryData::builtInImage(kind); });
    size_t total = 0;
    for (const auto& [kind, image] : images)
        total += image.getSize();
    std::printf("\nBuilt-in images: %.2f MB in eight banks, %.2f MB embedded\n", total / 1.0e6,
                FactoryData::embeddedSize() / 1.0e6);
    bench::printRow("unpack all eight (once per start)", unpack);

    double load = 0;
    double loadMoved = 0;
    double chrPass = 0;
    double memPass = 0;
    for (const auto& [kind, image] : images)
    {
        const auto* info = toren::kindInfo(kind);
        ObjectBank bank;
        // The bank object is reused across the seven runs, and each load copies `image` in.
        const double t = bench::bestOf(7, [&] { bank.load(kind, image, info->slots); });
        // Start-up hands the unpacked image over instead of copying it.
        double moved = 1.0e9;
        // The copy is made outside the timing in every run, because the moved-from block cannot be
        // loaded a second time. The minimum of the seven timings is kept by hand.
        for (int run = 0; run < 7; ++run)
        {
            juce::MemoryBlock copy(image);
            moved = std::min(moved, bench::secondsOf([&] { bank.load(kind, std::move(copy), info->slots); }));
        }
        loadMoved += moved;
        // Both scans run over the same image as the load: memchr on the head tag's first byte and
        // memmem on its first 10 bytes.
        const double c = bench::bestOf(7, [&] { bench::keep(memchrPass(image, info->headTag[0])); });
        const double m = bench::bestOf(7, [&] { bench::keep(memmemPass(image, info->headTag)); });
        load += t;
        chrPass += c;
        memPass += m;
        // A kind whose label is empty (first character 0) is printed as "Arpeggiators".
        const std::string label = *info->label != 0 ? info->label : "Arpeggiators";
        bench::printRow(std::to_string(kind) + " " + label + " load", t,
                        bench::megabytesPerSecond(static_cast<double>(image.getSize()), t) + ", memchr " +
                            juce::String(c * 1000.0, 3).toStdString() + " ms");
    }
    bench::printRow("all eight loads (image copied into the bank)", load,
                    bench::megabytesPerSecond(static_cast<double>(total), load));
    bench::printRow("all eight loads (image handed over, as at start-up)", loadMoved,
                    bench::megabytesPerSecond(static_cast<double>(total), loadMoved));
    bench::printRow("one memchr pass (first tag byte) over the same bytes", chrPass,
                    bench::megabytesPerSecond(static_cast<double>(total), chrPass));
    bench::printRow("one memmem pass (10-byte head tag) over the same bytes", memPass,
                    bench::megabytesPerSecond(static_cast<double>(total), memPass));
    // Load time divided by scan time: how many memchr or memmem passes one load costs, for both
    // the copied and the handed-over images.
    std::printf(
        "  ratio to the memchr pass: %.2f (copied), %.2f (handed over); to the memmem pass: %.2f, %.2f\n",
        load / chrPass, loadMoved / chrPass, load / memPass, loadMoved / memPass);

    // 2. A damaged image: one pass against the slot-by-slot scan.
    for (int missing : {100, 1000, 3000})
    {
        const auto damaged = damagedProgramImage(missing);
        ObjectBank bank;
        const double linear = bench::bestOf(5, [&] { bank.load(toren::kind::program, damaged, 4095); });
        std::vector<int> reference;
        // The slot-by-slot scan runs only once, since with many missing tags it is the slow side.
        const double naive =
            bench::bestOf(1, [&] { reference = slotBySlotScan(toren::kind::program, damaged, 4095); });
        bool same = true;
        // Both answers cover ids 0 to 4096, the 4097 entries the reference holds for 4095 slots.
        // The label reports whether the one-pass load found the same body offsets, zero for
        // missing slots included.
        for (int id = 0; id <= 4096; ++id)
            same = same && bank.slotOffset(id) == reference[static_cast<size_t>(id)];
        std::printf("\nDamaged program image, %.2f MB, %d slots without head tag (answers %s)\n",
                    damaged.getSize() / 1.0e6, missing, same ? "identical" : "DIFFER");
        bench::printRow("one-pass load", linear);
        char factor[32];
        std::snprintf(factor, sizeof(factor), "%.0fx slower", naive / linear);
        bench::printRow("slot-by-slot scan", naive, factor);
    }

    // 3. Replacing records of the program bank.
    {
        ObjectBank programs;
        programs.load(toren::kind::program, images[toren::kind::program], 4095);
        juce::MemoryBlock name("Replaced            ", 20);
        // Both bodies are zero-filled; one is 1500 bytes and the other 3000.
        juce::MemoryBlock shortBody(1500, true);
        juce::MemoryBlock longBody(3000, true);
        const int rounds = 2000;
        const double t = bench::secondsOf(
            [&]
            {
                // 999 = 27 × 37, so (i * 37) % 999 takes only 27 values, giving ids 1, 38, 75, …,
                // 963. An id comes back every 27 rounds, and 27 is odd, so each return flips that
                // record between the long and the short body, changing its length every time.
                for (int i = 0; i < rounds; ++i)
                    programs.replaceRecord(1 + (i * 37) % 999, name, i % 2 == 0 ? longBody : shortBody);
            });
        std::printf("\nProgram bank (%.2f MB image)\n", programs.image().getSize() / 1.0e6);
        bench::printRow("replaceRecord, per record", t / rounds);
    }

    // 4. The multi walk.
    {
        ObjectBank multis;
        multis.load(toren::kind::multi, images[toren::kind::multi], 4095);
        // The same listIds(4, 0) listing that section 5 counts as occupied records.
        const auto ids = multis.listIds(4, 0);
        size_t bytes = 0;
        for (int id : ids)
            bytes += static_cast<size_t>(multis.recordLength(id));
        const double walk = bench::bestOf(7,
                                          [&]
                                          {
                                              for (int id : ids)
                                                  bench::keep(toren::walkMulti(multis.view(id)).end);
                                          });
        // One edit buffer loads every multi in turn, so each timed run also replaces the previous
        // contents.
        ObjMultiClass edit;
        const double load = bench::bestOf(3,
                                          [&]
                                          {
                                              for (int id : ids)
                                                  edit.load(multis, id);
                                          });
        std::printf("\nMultis: %d records, %.2f MB\n", ids.size(), bytes / 1.0e6);
        bench::printRow("walk every multi", walk,
                        bench::megabytesPerSecond(static_cast<double>(bytes), walk));
        bench::printRow("walk, per multi", walk / ids.size());
        bench::printRow("load into the edit buffer (copies and zone walks), per multi", load / ids.size());

        // A count of 0xFFFFFFFF in the first zone's controller list.
        auto broken = multis.recordBytes(ids[0]);
        const auto w = toren::walkMulti(multis.view(ids[0]));
        // The four bytes starting 5 bytes past the first zone's controller head are set to 0xFF,
        // which makes the controller count 4294967295 while the record keeps its real length.
        const auto at = static_cast<size_t>(w.zones[0].controllerHead + 5);
        for (size_t k = 0; k < 4; ++k)
            broken[at + k] = static_cast<char>(0xFF);
        const toren::RecordView view(broken.getData(), broken.getSize());
        // Comparing this with the per-multi walk above shows whether the walk's cost follows the
        // stated count or the record's actual bytes.
        const double absurd = bench::bestOf(7, [&] { bench::keep(toren::walkMulti(view).end); });
        bench::printRow("walk of a multi counting 4294967295 controllers", absurd);
    }

    // 5. The FX chain categories (built once per run: a fresh holder each time).
    {
        // The effect type table is fetched once and handed to each fresh holder.
        const auto table = FactoryData::effectTypeTable();
        double build = 1.0e9;
        int occupied = 0;
        int listed = 0;
        for (int run = 0; run < 5; ++run)
        {
            // A new holder in each of the five runs means buildFxCategories always starts from
            // empty lists; the shortest build is kept.
            ObjFXChainClass chains;
            chains.setEffectTypeTable(table);
            chains.bank().load(toren::kind::fxChain, images[toren::kind::fxChain], 8192);
            build = std::min(build, bench::secondsOf([&] { chains.buildFxCategories(); }));
            // Both counts come from the last run's holder; every run loads the same image.
            occupied = chains.bank().listIds(4, 0).size();
            listed = chains.chainsInCategory("Reverb").size();
        }
        std::printf("\nFX chains: %d occupied, %d entries in \"Reverb\"\n", occupied, listed);
        bench::printRow("build the 17 category lists (all chains)", build);
    }
    return 0;
}
