#pragma once

// The codes the frame pieces report: the tab bar's tabs and buttons, the
// window buttons and the keyboard-panel handle.
namespace FrameCode
{
enum : int
{
    tabProgram = 301,
    tabMulti = 302,
    tabMixer = 816,
    tabControls = 817,
    tabMidi = 77,
    tabKeys = 967,
    tabAbout = 888,
    tabWrite = 969,
    tabHostSlot = 729,
    tabLibrary = 128,
    arrangementMenu = 127,
    mainMenu = 75,

    windowMinimise = 120,
    windowMaximise = 121,
    windowQuit = 122,
    windowMove = 123,

    handlePress = 124,
    handleDrag = 125,
    handleRelease = 126
};
} // namespace FrameCode
