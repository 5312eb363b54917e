// Writes the factory set into the folder given as the only argument:
//   factory_<kind>.zimg   the bank image of each kind: its size (4 bytes, high
//                         byte first), then the image zlib-packed
//   fx_type_table.bin     the 6004-byte effect-type table
//   host_preset_*.bin     the host program presets (300 bytes each)

#include "Factory.h"

#include <zlib.h>

#include <cstdio>
#include <string>

namespace
{
bool writeFile(const std::string& path, const factory::Bytes& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

factory::Bytes packed(const factory::Bytes& bytes)
{
    // The size first: start-up unpacks into a block of the right size in
    // one pass instead of growing one as the stream goes.
    const auto n = static_cast<uint32_t>(bytes.size());
    factory::Bytes out{static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                       static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    out.resize(4 + size);
    if (compress2(out.data() + 4, &size, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(4 + size);
    return out;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    using namespace factory;

    // Built in dependency order: programs refer to key maps and chains,
    // multis and presets to programs.
    Catalog catalog;
    std::vector<Bank> banks;
    banks.push_back(makeKeyMaps(catalog));
    banks.push_back(makeFxChains(catalog));
    banks.push_back(makePrograms(catalog));
    banks.push_back(makeMultis(catalog));
    banks.push_back(makeIntonationTables());
    banks.push_back(makeShiftPatterns(catalog));
    banks.push_back(makeVelocityPatterns(catalog));
    banks.push_back(makeArpeggiators(catalog));

    size_t raw = 0;
    size_t embedded = 0;
    for (const auto& bank : banks)
    {
        const auto image = bankImage(bank);
        const auto zipped = packed(image);
        if (zipped.empty() || !writeFile(folder + "/factory_" + std::to_string(bank.kind) + ".zimg", zipped))
        {
            std::fprintf(stderr, "cannot write the image of kind %d\n", bank.kind);
            return 1;
        }
        raw += image.size();
        embedded += zipped.size();
    }

    bool ok = writeFile(folder + "/fx_type_table.bin", makeEffectTypeTable());
    const char* const presets[] = {"edm", "hiphop", "rock"};
    for (int i = 0; i < 3; ++i)
        ok = ok && writeFile(folder + "/host_preset_" + presets[i] + ".bin", makeHostPreset(i, catalog));
    ok = ok && writeFile(folder + "/host_preset_blank.bin", makeBlankHostPreset());
    if (!ok)
    {
        std::fprintf(stderr, "cannot write the tables\n");
        return 1;
    }
    std::printf("factory set: %zu bytes of bank images, %zu bytes embedded\n", raw, embedded);
    return 0;
}
