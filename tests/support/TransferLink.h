#pragma once

#include "core/BankObjectStore.h"
#include "core/MidiCntrState.h"
#include "sim/SimulatedInstrumentPort.h"
#include "support/TestSupport.h"

#include <memory>

namespace toren::test
{
// The central state connected to the simulated instrument through the real
// port layer, for transfer tests.
struct TransferLink
{
    PortListGuard guard;
    std::shared_ptr<SimulatedInstrumentPort> sim = SimulatedInstrumentPort::create();
    std::unique_ptr<MidiCntrState> state;

    explicit TransferLink(const SimulatedInstrumentPort::Faults& faults = {});
    ~TransferLink();

    TorenSimulator& instrument() { return sim->instrument(); }
    // The local record (name and body) of a kind and ID; empty when none.
    Bytes local(int kind, int id);
    void setLocal(int kind, int id, const Bytes& record);
    // Number of object requests the instrument received so far.
    int objectRequests();
};
} // namespace toren::test
