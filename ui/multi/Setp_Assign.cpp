/*
 * Builds a controller-assignment page from static tables. Each page number selects a block kind, a
 * list of captioned controllers and an optional scroll range. Every block receives its kind's list
 * of cell definitions, with addrB set to its controller and a parameter number from the block.
 * readForZone points each cell at a zone and reads it, and a block's Mode cell, on reading and on
 * each edit, decides which of the block's cells show. Pages with a scroll range get a scroll bar
 * and narrower blocks, which move up by the scroll position.
 */
#include "ui/multi/Setp_Assign.h"

#include "core/MidiCntrState.h"
#include "model/ObjMultiClass.h"
#include "model/ZP8Class.h"
#include "ui/widgets/LscrollClass.h"
#include "ui/widgets/QuelCont.h"

namespace
{
using CellDef = Setp_Base::CellDef;
using Kind = Multi_Block::Kind;

struct BlockRow
{
    const char* caption;
    int controller;
};

struct PageTable
{
    int number;
    Kind kind;
    std::vector<BlockRow> blocks;
    int scrollRange; // 0: no scroll bar
};

// Built once, on the first call.
const std::vector<PageTable>& pageTables()
{
    static const std::vector<PageTable> tables = {
        {Setp_Assign::wheel, Kind::slider, {{"Pitch Up", 0}, {"Pitch Down", 1}, {"Mod Wheel", 2}}, 0},
        {Setp_Assign::pressure, Kind::slider, {{"Pressure", 3}}, 0},
        {Setp_Assign::ccPedals, Kind::slider, {{"CC Pedal 1", 8}, {"CC Pedal 2", 9}}, 0},
        {Setp_Assign::sliders,
         Kind::slider,
         {{"Slider A", 4},
          {"Slider B", 5},
          {"Slider C", 6},
          {"Slider D", 7},
          {"Slider E", 14},
          {"Slider F", 15},
          {"Slider G", 16},
          {"Slider H", 17},
          {"Slider I", 18}},
         228},
        {Setp_Assign::pedalSwitches,
         Kind::switchBlock,
         {{"Pedal SW 1", 5}, {"Pedal SW 2", 6}, {"Pedal SW 3", 7}},
         0},
        {Setp_Assign::switches,
         Kind::switchBlock,
         {{"Variation Sw.", 4},
          {"Zone 1 Sw.", 8},
          {"Zone 2 Sw.", 9},
          {"Zone 3 Sw.", 10},
          {"Zone 4 Sw.", 11},
          {"Switch 1", 12},
          {"Switch 2", 13},
          {"Switch 3", 14},
          {"Switch 4", 15},
          {"Switch 5", 16}},
         360},
        {Setp_Assign::keyTriggers,
         Kind::key,
         {{"Key 1", 18},
          {"Key 2", 19},
          {"Key 3", 20},
          {"Key 4", 21},
          {"Key 5", 22},
          {"Key 6", 23},
          {"Key 7", 24},
          {"Key 8", 25},
          {"Key 9", 26},
          {"Key 10", 27},
          {"Key 11", 28},
          {"Key 12", 29}},
         440},
    };
    return tables;
}

// Returns nullptr for a number that has no table.
const PageTable* tableFor(int number)
{
    for (const auto& t : pageTables())
        if (t.number == number)
            return &t;
    return nullptr;
}

std::vector<CellDef> sliderCells()
{
    // The Mode entry must stay first, because Multi_Block treats the front cell as its mode cell.
    return {
        {"Mode", 7, -1, 0, 382, 5, 37, 2, 0, 14, 0, 106, 32, 60, 24, false},
        {"Destination", 0, -1, 181, 337, 5, 37, 2, 0, 0, 0, 191, 32, 130, 24, false},
        {"Scale", 2, -300, 300, 782, 5, 37, 2, 0, 1, 0, 346, 32, 50, 24, false},
        {"Offset", 3, -1, 127, 783, 5, 37, 2, 0, 2, 0, 421, 32, 50, 24, false},
        {"Curve", 6, 1, 3, 377, 5, 37, 2, 0, 7, 0, 496, 32, 80, 24, false},
        {"Entry Position", 4, -1, 127, 783, 5, 37, 2, 0, 5, 0, 611, 32, 50, 24, false},
        {"Exit Value", 5, -1, 127, 783, 5, 37, 2, 0, 6, 0, 696, 32, 50, 24, false},
    };
}

std::vector<CellDef> switchCells()
{
    std::vector<CellDef> cells = {
        {"Mode", 7, -1, 1, 382, 5, 39, 3, 0, 17, 0, 136, 12, 80, 24, false},
        {"Type", 6, 0, 1, 378, 5, 39, 3, 0, 6, 0, 136, 42, 80, 24, false},
        {"Destination", 0, -1, 181, 337, 5, 39, 3, 0, 0, 0, 266, 28, 130, 24, false},
        {"ON Value", 2, -1, 127, 783, 5, 39, 3, 0, 2, 0, 516, 12, 50, 24, false},
        {"OFF Value", 3, -1, 127, 783, 5, 39, 3, 0, 3, 0, 516, 42, 50, 24, false},
        {"Entry State", 4, -1, 1, 379, 5, 39, 3, 0, 4, 0, 666, 12, 50, 24, false},
        {"Exit State", 5, -1, 1, 379, 5, 39, 3, 0, 5, 0, 666, 42, 50, 24, false},
        {"Velocity", 18, 0, 127, 384, 5, 39, 3, 0, 20, 0, 251, 28, 50, 24, false},
    };
    static const char* keyLabels[] = {"Key 1", "Key 2", "Key 3", "Key 4", "Key 5", "Key 6", "Key 7", "Key 8"};
    // The eight key cells follow the eight fixed ones, at indices 8 to 15, inside the 7 to 15
    // range that switch mode 1 shows. Key 8 sits at x 318 + 52 × 7 = 682.
    for (int k = 0; k < 8; ++k)
        cells.push_back(
            {keyLabels[k], 10 + k, 0, 127, 363, 5, 39, 3, 0, 21 + k, 0, 318 + 52 * k, 28, 44, 24, false});
    return cells;
}

std::vector<CellDef> keyCells()
{
    std::vector<CellDef> cells = {
        {"Mode", 7, -1, 1, 382, 5, 111, 3, 0, 17, 0, 106, 11, 80, 24, false},
        {"Type", 6, 0, 1, 378, 5, 111, 3, 0, 6, 0, 106, 42, 80, 24, false},
        {"Do", 9, 0, 1, 383, 5, 111, 3, 0, 18, 0, 236, 11, 70, 24, false},
        {"Key", 8, -1, 127, 363, 5, 111, 3, 0, 19, 0, 236, 42, 70, 24, false},
        {"Destination", 0, -1, 181, 337, 5, 111, 3, 0, 0, 0, 336, 26, 130, 24, false},
        {"ON Value", 2, -1, 127, 783, 5, 111, 3, 0, 2, 0, 561, 11, 50, 24, false},
        {"OFF Value", 3, -1, 127, 783, 5, 111, 3, 0, 3, 0, 561, 42, 50, 24, false},
        {"Entry State", 4, -1, 1, 379, 5, 111, 3, 0, 4, 0, 661, 11, 50, 24, false},
        {"Exit State", 5, -1, 1, 379, 5, 111, 3, 0, 5, 0, 661, 42, 50, 24, false},
        {"Velocity", 18, 0, 127, 384, 5, 111, 3, 0, 20, 0, 336, 26, 50, 24, false},
    };
    static const char* keyLabels[] = {"Key 1", "Key 2", "Key 3", "Key 4", "Key 5", "Key 6", "Key 7", "Key 8"};
    // With ten fixed cells ahead of them, the keys take indices 10 to 17, inside the 9 to 17 range
    // that key mode 1 shows.
    for (int k = 0; k < 8; ++k)
        cells.push_back(
            {keyLabels[k], 10 + k, -1, 127, 363, 5, 111, 3, 0, 21 + k, 0, 396 + 48 * k, 26, 44, 24, false});
    return cells;
}
} // namespace

bool Setp_Assign::isAssignPage(int pageNumber)
{
    return tableFor(pageNumber) != nullptr;
}

Setp_Assign::Setp_Assign(MidiCntrState& s, UiSession& u, int pageNumber) : Setp_Base(s, u), number(pageNumber)
{
    const auto* table = tableFor(pageNumber);
    // An unknown number leaves a page with no blocks and no scroll bar.
    if (table == nullptr)
        return;
    // Scrolling pages use 780 px blocks, which leaves room for the scroll bar at x 795.
    const int width = table->scrollRange > 0 ? 780 : pageWidth;
    for (const auto& row : table->blocks)
        addBlock(table->kind, row.caption, row.controller, width);
    if (table->scrollRange > 0)
    {
        scroll = std::make_unique<LscrollClass>();
        scroll->max = table->scrollRange;
        // One page step scrolls by one block height.
        scroll->pageStep = Multi_Block::height;
        scroll->setup(0, 795.0f, 10.0f, 44.0f, 460.0f, 2);
        scroll->addChangeListener(this);
        addAndMakeVisible(*scroll);
    }
    // Runs after the scroll bar exists, since placeBlocks picks its width from it.
    placeBlocks();
}

Setp_Assign::~Setp_Assign()
{
    if (scroll != nullptr)
        scroll->removeChangeListener(this);
}

void Setp_Assign::addBlock(Multi_Block::Kind kind, const juce::String& caption, int controller, int width)
{
    auto block = std::make_unique<Multi_Block>(state.getFeelAndLook(), kind, caption, controller);
    block->setSize(width, Multi_Block::height);
    addAndMakeVisible(*block);
    const auto defs = kind == Kind::slider        ? sliderCells()
                      : kind == Kind::switchBlock ? switchCells()
                                                  : keyCells();
    std::vector<QuelCont*> cells;
    // Each def is a copy, so setting addrB leaves the table untouched.
    for (auto def : defs)
    {
        def.addrB = controller;
        // For example, slider controller 4 with index 2 reads parameter 42.
        auto& cell = addCell(*block, def, block->parameterNumber(def.index));
        // A switch's destination also goes to its alternate address.
        if (kind == Kind::switchBlock && def.index == 0)
            cell.alsoSendAlternate = true;
        cells.push_back(&cell);
    }
    // Handing the cells over hides each block's mode-dependent cells until a mode is read.
    block->setCells(std::move(cells));
    // The cells of the page keep a hidden label; their names are drawn by
    // the block's cells themselves when shown above them.
    blocks.push_back(std::move(block));
}

Multi_Block* Setp_Assign::blockCaptioned(const juce::String& caption) const
{
    // Returns the first block with that caption, or nullptr.
    for (const auto& b : blocks)
        if (b->getCaption() == caption)
            return b.get();
    return nullptr;
}

void Setp_Assign::resized()
{
    placeBlocks();
}

void Setp_Assign::placeBlocks()
{
    const int width = scroll != nullptr ? 780 : getWidth();
    // Stacks the blocks one height apart and shifts them up by the scroll position: block 3 with a
    // position of 100 lands at y 228 − 100 = 128.
    for (size_t i = 0; i < blocks.size(); ++i)
        blocks[i]->layout(width, Multi_Block::height * static_cast<int>(i) - scrollPosition);
}

void Setp_Assign::scrollTo(int position)
{
    // Pages without a scroll bar ignore the call.
    if (scroll == nullptr)
        return;
    scroll->setPosition(position);
    // Uses the position the scroll bar reports back rather than the one requested.
    scrollPosition = scroll->getPosition();
    placeBlocks();
}

void Setp_Assign::readForZone(int zone)
{
    // The zones are reparsed first so every cell reads the current multi data.
    state.deviceModel().multi().reparseZones();
    for (auto& block : blocks)
        for (auto* cell : block->getCells())
        {
            setZone(*cell, zone);
            readCell(*cell);
            // The Mode cell comes first in each block, so visibility is set as soon as it is read.
            if (cell == block->modeCell())
                block->applyMode(cell->getValue());
        }
}

void Setp_Assign::cellChanged(QuelCont& cell)
{
    // Only an edit to a block's Mode cell changes which of its cells show.
    for (auto& block : blocks)
        if (&cell == block->modeCell())
            block->applyMode(cell.getValue());
}

void Setp_Assign::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (scroll != nullptr && source == scroll.get())
    {
        scrollPosition = scroll->getPosition();
        placeBlocks();
        return;
    }
    // All sources other than the scroll bar are handled by the base class.
    Setp_Base::changeListenerCallback(source);
}
