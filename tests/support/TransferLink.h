#pragma once

#include "core/BankObjectStore.h"
#include "support/PageHarness.h"

namespace toren::test
{
// The central state on the simulated instrument, for transfer tests. The bank
// files a link leaves are gone before the next one starts (a table of cases
// may run several links in one test).
struct TransferLink : LinkedState
{
    explicit TransferLink(const SimulatedInstrumentPort::Faults& faults = {});
    ~TransferLink() override;

    // The local record (name and body) of a kind and ID; empty when none.
    Bytes local(int kind, int id);
    void setLocal(int kind, int id, const Bytes& record);
    // Number of object requests the instrument received so far.
    int objectRequests();

private:
    // The options of the link, once no earlier bank file is left for the
    // central state to load.
    static Options withoutBankFiles(const SimulatedInstrumentPort::Faults& faults);
};
} // namespace toren::test
