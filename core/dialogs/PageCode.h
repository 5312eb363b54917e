#pragma once

// The codes that name the pages and dialogs of the main window. The instrument
// editor's own page numbers are kept; dialogs that had none are numbered from
// 2000.
namespace PageCode
{
enum : int
{
    none = 0,
    writeDialog = 100,
    about = 102,
    midiPage = 104,
    keyboard = 105,
    hostSlot = 107,
    controls = 111,
    mixer = 113,
    multiEditor = 114,
    programEditor = 115,
    algorithmSelector = 116,
    keyMapSelector = 118,
    intonationSelector = 119,
    shiftPatternSelector = 120,
    velocityPatternSelector = 121,
    programSelection = 122,
    multiSelection = 123,
    songSelector = 124,
    organEditor = 1151,

    connectionPanel = 2001,
    transferDialog = 2002,
    fxChainSelector = 2003,
    channelPanel = 2004,
    parameterInfo = 2005,
    fxEditor = 2006,
    layerCopy = 2007,
    zoneCopy = 2008,
    valuePopup = 2009,
    libraryWindow = 2010,
    programCompare = 2011,
    unusableFiles = 2012,
    librarian = 2013,
    arpEditor = 2030
};
} // namespace PageCode
