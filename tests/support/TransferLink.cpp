/*
 * A linked central state for transfer tests that starts and ends without bank files, reads and
 * writes local object records, and counts some of the messages the instrument received.
 */
#include "support/TransferLink.h"

#include "model/ObjectKinds.h"

namespace toren::test
{
TransferLink::Options TransferLink::withoutBankFiles(const SimulatedInstrumentPort::Faults& faults)
{
    // This runs inside the base-class initializer, so the files are gone before the central state
    // is built.
    removeBankFiles();
    Options options;
    options.faults = faults;
    return options;
}

TransferLink::TransferLink(const SimulatedInstrumentPort::Faults& faults)
    : LinkedState(withoutBankFiles(faults))
{
}

TransferLink::~TransferLink()
{
    // The state saves its banks as it ends: they go after it.
    central.reset();
    // Settling lets the answers to anything the state sent while ending arrive before the files
    // are removed.
    link.settle();
    removeBankFiles();
}

Bytes TransferLink::local(int kind, int id)
{
    BankObjectStore store(state().deviceModel());
    return bytesOf(store.objectRecord(kind, id));
}

void TransferLink::setLocal(int kind, int id, const Bytes& record)
{
    BankObjectStore store(state().deviceModel());
    // Algorithms have no name field.
    const size_t nameLength = kind == toren::kind::algorithm ? 0 : 20;
    store.storeObject(kind, id, juce::MemoryBlock(record.data(), nameLength),
                      juce::MemoryBlock(record.data() + nameLength, record.size() - nameLength));
}

int TransferLink::objectRequests()
{
    int n = 0;
    // It counts received messages longer than six bytes whose sixth byte is 0x5A.
    for (const auto& m : instrument().received())
        if (m.size() > 6 && m[5] == 0x5A)
            ++n;
    return n;
}
} // namespace toren::test
