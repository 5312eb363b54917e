/*
 * Runs a SysEx file import in two stages. First a background thread reads and decodes the file.
 * Then a timer on the message thread stores the decoded objects a slice at a time, backs up the
 * changed bank files and finishes. The timer reads stage, readFraction, readOk and readEnded;
 * decoded and result pass to the message thread only after the thread has been stopped.
 * getProgress and describeStage report the current stage for display.
 */
#include "core/SysExImportJob.h"

#include "model/UserFiles.h"

namespace
{
// The share of the progress bar reading and decoding take; storing and
// writing the bank files take the rest.
constexpr double readShare = 0.5;
} // namespace

SysExImportJob::SysExImportJob(ZP8Class& m, const juce::File& f)
    : juce::Thread("SysEx import"), file(f), store(m)
{
}

SysExImportJob::~SysExImportJob()
{
    stopTimer();
    stopThread(10000);
}

void SysExImportJob::start()
{
    stage = Stage::reading;
    startThread();
    // The timer first waits for the read to end, and afterwards drives each store slice.
    startTimer(pauseMs);
}

void SysExImportJob::run()
{
    const bool ok = SysExLibrarian::readForImport(file, decoded, result,
                                                  [this](double fraction)
                                                  {
                                                      readFraction = fraction;
                                                      // Returning false once the thread is asked to stop
                                                      // lets the read give up early.
                                                      return !threadShouldExit();
                                                  });
    readOk = ok;
    // readOk is stored before readEnded, which the timer waits for.
    readEnded = true;
}

void SysExImportJob::timerCallback()
{
    if (stage == Stage::reading)
    {
        if (!readEnded)
            return;
        // The thread is done with `decoded` and `result`: from here on only
        // the message thread touches them.
        stopThread(1000);
        if (!readOk)
        {
            finish();
            return;
        }
        stage = Stage::storing;
    }
    if (stage == Stage::storing)
        storeSlice();
}

void SysExImportJob::storeSlice()
{
    // Each timer tick stores objects until sliceMs have passed, so the message thread stays
    // responsive; every tick stores at least one object while any remain.
    const auto end = juce::Time::getMillisecondCounterHiRes() + sliceMs;
    while (nextObject < decoded.objects.size())
    {
        SysExLibrarian::storeImported(store, decoded.objects[nextObject++], result);
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return;
    }
    // One generation of every bank file the import changes is kept.
    for (const int kind : store.changedKinds())
        if (!UserFiles::backUpBankFile(kind))
            saveProblems.push_back({UserFiles::backupFileName(kind), UserFiles::lastWriteError()});
    SysExLibrarian::finishImport(store, file, decoded, result, &saveProblems);
    finish();
}

void SysExImportJob::finish()
{
    stopTimer();
    stage = Stage::done;
    // clear frees the objects' bodies and shrink_to_fit frees the vector's own storage.
    decoded.objects.clear();
    decoded.objects.shrink_to_fit();
    if (onFinished)
        onFinished();
}

double SysExImportJob::getProgress() const
{
    switch (stage.load())
    {
        case Stage::waiting:
            return 0.0;
        case Stage::reading:
            return readShare * readFraction.load();
        case Stage::storing:
            // For example, with 30 of 60 objects stored, progress is 0.5 + 0.5 × 30 / 60 = 0.75.
            return decoded.objects.empty() ? readShare
                                           : readShare + (1.0 - readShare) * static_cast<double>(nextObject) /
                                                             static_cast<double>(decoded.objects.size());
        case Stage::done:
            return 1.0;
    }
    return 0.0;
}

juce::String SysExImportJob::describeStage() const
{
    switch (stage.load())
    {
        case Stage::waiting:
            return {};
        case Stage::reading:
            return "Reading " + file.getFileName() + " ... " +
                   juce::String(juce::roundToInt(100.0 * readFraction.load())) + " %";
        case Stage::storing:
            return "Storing " + juce::String(nextObject) + " of " + juce::String(decoded.objects.size()) +
                   " objects";
        case Stage::done:
            return result.ok ? juce::String("Done") : juce::String("Not imported");
    }
    return {};
}
