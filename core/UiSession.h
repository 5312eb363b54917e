#pragma once

#include "core/EditHistory.h"

#include <array>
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
    // The bank files that could not be used are reported once per run.
    std::atomic<bool> unusableFilesShown{false};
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

    // The undo history of the program on each channel, shared by every page
    // that edits it. Asked for with the program the channel has now: a
    // history kept for another program no longer describes what is edited
    // and starts empty again.
    EditHistory& programHistory(int channel0to15, int programId)
    {
        const auto c = static_cast<size_t>(channel0to15 < 0 ? 0 : (channel0to15 > 15 ? 15 : channel0to15));
        if (programHistoryOwners[c] != programId)
        {
            programHistories[c].clear();
            programHistoryOwners[c] = programId;
        }
        return programHistories[c];
    }

    // The undo history of the multi edit buffer, kept for one multi: opening
    // another multi starts it empty.
    EditHistory& multiHistory(int multiId)
    {
        if (multiHistoryOwner != multiId)
        {
            multiEdits.clear();
            multiHistoryOwner = multiId;
        }
        return multiEdits;
    }

private:
    EditHistory multiEdits;
    int multiHistoryOwner = 0;
    std::array<EditHistory, 16> programHistories;
    std::array<int, 16> programHistoryOwners{};
};
