#pragma once

// Whose arpeggiator an arpeggiator editor edits: the program in a channel's
// edit buffer, or one zone of the multi edit buffer. The context numbers are
// the instrument's own; they pick the address every edit is sent to.
struct ArpTarget
{
    enum class Context
    {
        program = 1,
        multiZone = 13
    };

    Context context = Context::program;
    int number = 0; // the channel 0 to 15, or the zone 0 to 15

    static ArpTarget channel(int channel0to15) { return {Context::program, clamp(channel0to15)}; }
    static ArpTarget zone(int zone0to15) { return {Context::multiZone, clamp(zone0to15)}; }

    bool isProgram() const { return context == Context::program; }

    // The address every setting of this arpeggiator is sent to: the fields of
    // an addressed parameter before the setting's own two (step, setting).
    int sendType() const { return isProgram() ? 1 : 5; }
    int subNumber1() const { return isProgram() ? number : 0; }
    int subNumber2() const { return isProgram() ? 0 : number; }
    int addrA() const { return isProgram() ? 6 : 5; }
    // The preset choice has an address of its own.
    int presetAddrA() const { return isProgram() ? 10 : 0; }
    int presetAddrC() const { return isProgram() ? 2 : 37; }

    bool operator==(const ArpTarget& o) const { return context == o.context && number == o.number; }
    bool operator!=(const ArpTarget& o) const { return !(*this == o); }

private:
    static int clamp(int n) { return n < 0 ? 0 : (n > 15 ? 15 : n); }
};
