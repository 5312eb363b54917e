// Artwork generator: draws every bitmap the application carries and writes
// them as PNG files into the folder given as the first argument. The build
// passes the list of file names it expects; the generator refuses to run when
// that list and its own table disagree, so the two cannot drift apart.
//
//   toren_artgen <output folder> <name>...   write the named pictures
//   toren_artgen --list                      print the names it knows

#include "ArtPieces.h"

#include <iostream>
#include <set>

namespace
{

bool writePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream(image, out);
}

} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;

    art::PieceList pieces;
    art::addPanelPieces(pieces);
    art::addControlPieces(pieces);
    art::addDisplayPieces(pieces);
    art::addFramePieces(pieces);

    if (argc == 2 && juce::String(argv[1]) == "--list")
    {
        for (const auto& p : pieces)
            std::cout << p.name << "\n";
        return 0;
    }
    if (argc < 2)
    {
        std::cerr << "usage: toren_artgen <output folder> <name>...\n";
        return 2;
    }

    std::set<juce::String> known, requested;
    for (const auto& p : pieces)
        known.insert(p.name);
    for (int i = 2; i < argc; ++i)
        requested.insert(juce::String(argv[i]).upToLastOccurrenceOf(".png", false, false));
    if (requested != known)
    {
        for (const auto& n : requested)
            if (known.count(n) == 0)
                std::cerr << "toren_artgen: no painter for '" << n << "'\n";
        for (const auto& n : known)
            if (requested.count(n) == 0)
                std::cerr << "toren_artgen: '" << n << "' is not listed in the build\n";
        return 1;
    }

    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    folder.createDirectory();
    for (const auto& p : pieces)
    {
        const auto image = p.make();
        if (!image.isValid() || !writePng(image, folder.getChildFile(p.name + ".png")))
        {
            std::cerr << "toren_artgen: could not write " << p.name << "\n";
            return 1;
        }
    }
    return 0;
}
