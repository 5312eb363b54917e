#pragma once

#include "core/BankObjectStore.h"
#include "core/SysExLibrarian.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

class ZP8Class;

// An import of a .syx file into the device model's banks that keeps the
// window answering however large the file: the file is read and decoded on a
// thread of its own (which touches no bank), then the objects are stored on
// the message thread, which owns the banks, a slice of time at a time; last
// the changed bank files are written, each first kept as it was beside it
// ("<name>.bak"), as a receive from the instrument does.
class SysExImportJob : private juce::Thread, private juce::Timer
{
public:
    enum class Stage
    {
        waiting,
        reading,
        storing,
        done
    };

    SysExImportJob(ZP8Class& model, const juce::File& file);
    // Stops a read in progress; objects stored so far stay in the banks and
    // are written with them at quit.
    ~SysExImportJob() override;

    void start();

    Stage getStage() const { return stage.load(); }
    // How far the whole import is, 0 to 1.
    double getProgress() const;
    // Where it is, in words ("Reading ... 40 %", "Storing 120 of 400 objects").
    juce::String describeStage() const;
    const juce::File& getFile() const { return file; }
    // Valid once the stage is done.
    const SysExLibrarian::Result& getResult() const { return result; }
    const std::vector<UserFiles::SaveProblem>& getSaveProblems() const { return saveProblems; }

    // Runs on the message thread when the import has ended, well or not.
    std::function<void()> onFinished;

    // The time the message thread spends storing before it lets other
    // messages in, and the pause between two slices.
    static constexpr int sliceMs = 20, pauseMs = 5;

private:
    void run() override;
    void timerCallback() override;
    void storeSlice();
    void finish();

    const juce::File file;
    BankObjectStore store;
    SysExFile::Decoded decoded;
    SysExLibrarian::Result result;
    std::vector<UserFiles::SaveProblem> saveProblems;
    std::atomic<Stage> stage{Stage::waiting};
    std::atomic<double> readFraction{0.0};
    std::atomic<bool> readOk{false}, readEnded{false};
    size_t nextObject = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SysExImportJob)
};
