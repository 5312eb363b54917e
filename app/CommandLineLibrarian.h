#pragma once

#include "app/CommandLineOptions.h"

// Export and import of stored objects from the command line, for scripted
// backups: no window, what was done printed, a non-zero result on failure.
class CommandLineLibrarian
{
public:
    // Runs the export or import the options ask for; returns the program's
    // exit code (0 done, 1 failed, 2 a wrong request).
    static int run(const CommandLineOptions& options);
};
