#pragma once

#include "core/dialogs/Page.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The MIDI page: the user picks the input and output port and starts
// transfers. Each choice is reported as a request (the action and a port
// number); the main component carries it out.
class MIDI_Setup : public Page
{
public:
    static constexpr int x0 = 20, y0 = 120, areaWidth = 740, areaHeight = 260;
    static constexpr int tabBarHeight = 64;

    // The page covers the window but not the tab bar above it: a tab press
    // closes the page, and the window buttons keep working.
    bool hitTest(int, int y) override { return y >= tabBarHeight; }

    enum Action
    {
        closePage = PageRequest::closeMidiPage,
        selectInput = PageRequest::selectInput,
        selectOutput = PageRequest::selectOutput,
        receiveData = PageRequest::receiveData
    };

    MIDI_Setup();
    ~MIDI_Setup() override;

    // Re-reads the port lists: "NONE" followed by the port names, so list
    // index k is port number k.
    void refreshPortLists();
    void setPortIndices(int inputIndex, int outputIndex);
    void setLamps(bool inputOpen, bool outputOpen);
    void setStatusText(const juce::String& text);
    juce::String getStatusText() const { return status.getText(); }

    int getInputIndex() const { return inputIndex; }
    int getOutputIndex() const { return outputIndex; }
    const juce::StringArray& getInputList() const { return inputList; }
    const juce::StringArray& getOutputList() const { return outputList; }

    // The choice of a pop-up item (numbered from 1) on a port row.
    void choosePort(bool inputRow, int menuItem);

    // Esc is OK: the page closes and the instrument is asked again.
    bool dismiss() override
    {
        report(closePage, 0);
        return true;
    }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    static juce::Rectangle<int> inputBox() { return {x0 + 20, y0 + 60, 290, 24}; }
    static juce::Rectangle<int> outputBox() { return {x0 + 20, y0 + 110, 290, 24}; }

private:
    void report(int code, int value);
    void openMenu(bool inputRow);
    void paintRow(juce::Graphics& g, const juce::Rectangle<int>& box, const juce::String& text, bool lamp);

    juce::Label status;
    juce::TextButton okButton{"OK"}, receiveButton{"RECEIVE DATA"};
    juce::StringArray inputList, outputList;
    int inputIndex = 0, outputIndex = 0;
    bool inputLamp = false, outputLamp = false;
    TorenLookAndFeel menuLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_Setup)
};
