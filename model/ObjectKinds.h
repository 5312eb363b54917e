#pragma once

// Kinds of instrument objects: the kind codes used on the wire, in banks and in
// lists, with the tags that frame their records in bank images and the fixed
// layout values an object bank of each kind uses. Plain data without JUCE so
// that the factory-data generator shares it.

namespace toren
{
namespace kind
{
constexpr int intonation = 103;
constexpr int song = 112;
constexpr int keyMap = 133;
constexpr int program = 138;
constexpr int algorithm = 149;
constexpr int fxPreset = 151;
constexpr int multi = 155;
constexpr int fxChain = 156;
constexpr int sample = 158;
constexpr int shiftPattern = 163;
constexpr int velocityPattern = 164;
constexpr int arpeggiator = 168;
} // namespace kind

struct KindInfo
{
    int code;
    const char* label;     // shown by the transfer display; "" when the kind has none
    const char* tagWord;   // four characters
    int slots;             // ID slots a bank of the kind indexes; 0 = no bank
    bool hasFactoryImage;  // a built-in image exists
    const char* headTag;   // 10 characters, followed by the slot number as four digits
    const char* innerHead; // 10 characters or nullptr (unframed kinds)
    const char* innerTail;
    const char* tailTag; // 10 characters, followed by the slot number as four digits
    const char* bankHead;
    const char* bankTail;
    int bodyStart;      // distance from a head tag to the record start
    int frameLength;    // subtracted from the distance of two record starts
    int lengthAdjust;   // added to that distance
    int categoryOffset; // record offset of the category byte
    int subcategoryOffset;
    const char* fileName; // user bank file in the library folder; nullptr when none
    bool readAtStartup;
    bool writtenAtShutdown;
    // Bulk transfer: the default range offered (0, 0 for kinds not offered)
    // and whether a typed range is held to the bank's slots.
    int transferFirstId;
    int transferLastId;
    bool rangeHeldToSlots;
    // The kind selector of the single-object read and of the store command
    // (2 programs, 11 multis); 0 for the other kinds.
    int storeSelector;
};

// Every head and tail tag text is this long, without the slot digits.
constexpr int tagWordLength = 10;
// Head tag including the four slot digits.
constexpr int headTagLength = 14;

// The kinds in code order. Kind 151 (FX presets) has no tag and no bank.
inline constexpr KindInfo kindTable[] = {
    {kind::intonation,
     "Intonation Table",
     "IntT",
     4095,
     true,
     "IntT*Dat*>",
     nullptr,
     nullptr,
     "<IntT*Dat*",
     "IntT*Bank>",
     "<IntT*Bank",
     14,
     28,
     0,
     50,
     50,
     "TRN_Pat_Int_Data.dat",
     true,
     true,
     1,
     4095,
     false,
     0},
    {kind::song,
     "Songs",
     "Song",
     4095,
     false,
     "Song*Dat*>",
     nullptr,
     nullptr,
     "<Song*Dat*",
     "Song*Bank>",
     "<Song*Bank",
     14,
     28,
     0,
     50,
     50,
     "TRN_Song_Data.dat",
     false,
     true,
     1,
     4095,
     false,
     0},
    {kind::keyMap,
     "Keymaps",
     "KeyM",
     8192,
     true,
     "KeyM*Dat*>",
     nullptr,
     nullptr,
     "<KeyM*Dat*",
     "KeyM*Bank>",
     "<KeyM*Bank",
     14,
     28,
     0,
     50,
     50,
     "TRN_KeyMap_Data.dat",
     true,
     true,
     1024,
     4095,
     false,
     0},
    {kind::program,
     "Programs",
     "Prog",
     4095,
     true,
     "Prog*Dat*>",
     "Prog_Dat*>",
     "<Prog_Dat*",
     "<Prog*Dat*",
     "Prog*Bank>",
     "<Prog*Bank",
     24,
     68,
     20,
     30,
     31,
     "TRN_Program_Data.dat",
     true,
     true,
     1024,
     4095,
     true,
     2},
    {kind::algorithm,
     "Algs",
     "Alg*",
     4095,
     false,
     "Alg**Data>",
     nullptr,
     nullptr,
     "<Alg**Data",
     "Alg**Bank>",
     "<Alg**Bank",
     14,
     28,
     0,
     50,
     50,
     "TRN_Alg_Data.dat",
     false,
     true,
     1,
     2560,
     false,
     0},
    {kind::fxPreset, "FX Presets", "",      0,  false, nullptr, nullptr, nullptr,
     nullptr,        nullptr,      nullptr, 14, 28,    0,       50,      50,
     nullptr,        false,        false,   0,  0,     false,   0},
    {kind::multi,
     "Multi",
     "Set*",
     4095,
     true,
     "Set**Dat*>",
     "Set*-Dat*>",
     "<Set*-Dat*",
     "<Set**Dat*",
     "Set**Bank>",
     "<Set**Bank",
     24,
     68,
     20,
     26,
     26,
     "TRN_Setup_Data.dat",
     true,
     true,
     1024,
     4095,
     true,
     11},
    {kind::fxChain,
     "FX Chains",
     "FX**",
     8192,
     true,
     "FX***Data>",
     "FX*-*Data>",
     "<FX*-*Data",
     "<FX***Data",
     "FX***Bank>",
     "<FX***Bank",
     24,
     68,
     20,
     26,
     26,
     "TRN_FX_Chain_Data.dat",
     true,
     true,
     1024,
     4088,
     true,
     0},
    {kind::sample, "Samples", "Samp", 4095, false, "Samp*Dat*>", nullptr, nullptr, "<Samp*Dat*", "Samp*Bank>",
     "<Samp*Bank", 14,        28,     0,    50,    50,           nullptr, false,   false,        1,
     4095,         false,     0},
    {kind::shiftPattern,
     "Shift Patterns",
     "PatS",
     4095,
     true,
     "PatS*Dat*>",
     nullptr,
     nullptr,
     "<PatS*Dat*",
     "PatS*Bank>",
     "<PatS*Bank",
     14,
     28,
     0,
     50,
     50,
     "TRN_Pat_Shift_Data.dat",
     true,
     true,
     1,
     4095,
     false,
     0},
    {kind::velocityPattern,
     "Velocity Patterns",
     "PatV",
     4095,
     true,
     "PatV*Dat*>",
     nullptr,
     nullptr,
     "<PatV*Dat*",
     "PatV*Bank>",
     "<PatV*Bank",
     14,
     28,
     0,
     50,
     50,
     "TRN_Pat_Vel_Data.dat",
     true,
     true,
     1,
     4095,
     false,
     0},
    // The arpeggiator bank is written at shutdown like the others: objects
    // received from the instrument would otherwise be lost at the next start.
    {kind::arpeggiator,
     "",
     "Arp ",
     4095,
     true,
     "Arp *Dat*>",
     nullptr,
     nullptr,
     "<Arp *Dat*",
     "Arp *Bank>",
     "<Arp *Bank",
     14,
     28,
     0,
     50,
     50,
     "TRN_Arp_Data.dat",
     true,
     true,
     0,
     0,
     false,
     0},
};

inline constexpr int kindCount = static_cast<int>(sizeof(kindTable) / sizeof(kindTable[0]));

// The kinds with a built-in image, in the order they are loaded at start-up.
inline constexpr int factoryLoadOrder[] = {kind::program,         kind::multi,      kind::fxChain,
                                           kind::keyMap,          kind::intonation, kind::shiftPattern,
                                           kind::velocityPattern, kind::arpeggiator};

// "All Objects" in the transfer dialog: the kinds in the order they run.
inline constexpr int transferChain[] = {
    kind::program, kind::algorithm,  kind::fxChain,      kind::multi,           kind::keyMap,
    kind::sample,  kind::intonation, kind::shiftPattern, kind::velocityPattern, kind::song};

inline const KindInfo* kindInfo(int code)
{
    for (const auto& k : kindTable)
        if (k.code == code)
            return &k;
    return nullptr;
}

// The kind a store selector names (2 programs, 11 multis), 0 for none.
inline int kindForStoreSelector(int selector)
{
    if (selector == 0)
        return 0;
    for (const auto& k : kindTable)
        if (k.storeSelector == selector)
            return k.code;
    return 0;
}

// True for the kinds whose records are framed by inner head and tail tags.
inline bool isFramedKind(int code)
{
    const auto* k = kindInfo(code);
    return k != nullptr && k->innerHead != nullptr;
}
} // namespace toren
