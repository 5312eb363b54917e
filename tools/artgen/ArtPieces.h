#pragma once

#include "ArtKit.h"

namespace art
{

// One picture the generator writes: file name (without ".png") and painter.
struct Piece
{
    juce::String name;
    std::function<juce::Image()> make;
};

using PieceList = std::vector<Piece>;

void addPanelPieces(PieceList& list);   // panel painter, list frame, wood, window frame
void addControlPieces(PieceList& list); // buttons, lamps, boxes, faders, knobs, wheels, scroll bars
void addDisplayPieces(PieceList& list); // display glass, categories, keyboards, meters, miniatures
void addFramePieces(PieceList& list);   // logo, window buttons, about picture

} // namespace art
