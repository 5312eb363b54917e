#include "support/TransferLink.h"

#include "model/UserFiles.h"

namespace toren::test
{
namespace
{
// The bank files one link leaves must not become the banks of the next link
// (a table of cases may run several links in one test).
void removeBankFiles()
{
    for (const auto& f : UserFiles::libraryFolder().findChildFiles(juce::File::findFiles, false, "TRN_*.dat"))
        f.deleteFile();
}
} // namespace

TransferLink::TransferLink(const SimulatedInstrumentPort::Faults& faults)
{
    removeBankFiles();
    sim->setFaults(faults);
    MidiPortRegistry::addVirtualPort(sim->makePort());
    state = std::make_unique<MidiCntrState>();
    state->openInput(1);
    state->getOutput().open(1);
}

TransferLink::~TransferLink()
{
    state.reset();
    sim->waitUntilIdle(2000);
    removeBankFiles();
}

Bytes TransferLink::local(int kind, int id)
{
    BankObjectStore store(state->deviceModel());
    return bytesOf(store.objectRecord(kind, id));
}

void TransferLink::setLocal(int kind, int id, const Bytes& record)
{
    BankObjectStore store(state->deviceModel());
    const size_t nameLength = kind == 149 ? 0 : 20;
    store.storeObject(kind, id, juce::MemoryBlock(record.data(), nameLength),
                      juce::MemoryBlock(record.data() + nameLength, record.size() - nameLength));
}

int TransferLink::objectRequests()
{
    int n = 0;
    for (const auto& m : instrument().received())
        if (m.size() > 6 && m[5] == 0x5A)
            ++n;
    return n;
}
} // namespace toren::test
