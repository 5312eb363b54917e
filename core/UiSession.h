#pragma once

#include <atomic>

// What the user interface remembers between two editors of the same
// processor (a plug-in host may close and reopen its editor at any time):
// which page was current, and which panels were up. Kept by the processor
// for its editors; nothing below the user interface reads it.
struct UiSession
{
    std::atomic<bool> keyboardPanelVisible{false};
    std::atomic<bool> connectionPanelVisible{false};
    std::atomic<bool> splashShown{false};
    // Read on the host's thread: a host program change only updates the
    // open slot dialog instead of loading the program.
    std::atomic<bool> hostProgramDialogOpen{false};
    int currentPageCode = 0;
    int previousPageCode = 0;

    void recordPage(int code)
    {
        previousPageCode = currentPageCode;
        currentPageCode = code;
    }
};
