/*
 * Draws the MIDI port page as a panel at offset x0, y0, with two port rows and their lamps, and
 * turns clicks into page requests. refreshPortLists fills each list with "NONE" followed by the
 * registry's port names. A click inside a row box opens a pop-up of that list, and the chosen item
 * becomes the row's index and is posted through report as selectInput or selectOutput. The owner
 * updates the display through setPortIndices, setLamps and setStatusText, which only store and
 * repaint. OK and Esc post closePage and RECEIVE DATA posts receiveData.
 */
#include "core/dialogs/MIDI_Setup.h"

#include "core/dialogs/PageCode.h"

#include "core/MidiPortRegistry.h"

namespace
{
const juce::Colour lampOn(0xFFFF0000);
const juce::Colour lampOff(0xFF432D24);

void styleButton(juce::TextButton& b)
{
    b.setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF5A6163));
    b.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF000000));
    b.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    b.setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
}
} // namespace

MIDI_Setup::MIDI_Setup() : Page(PageCode::midiPage)
{
    status.setText("------", juce::dontSendNotification);
    status.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
    status.setColour(juce::Label::textColourId, juce::Colour(0xFFF3F3F3));
    status.setBorderSize({0, 0, 0, 0});
    status.setBounds(x0, y0 + 6, 400, 14);
    addAndMakeVisible(status);

    for (auto* b : {&okButton, &receiveButton})
    {
        styleButton(*b);
        addAndMakeVisible(*b);
    }
    okButton.setBounds(x0 + 646, y0 + 230, 50, 18);
    receiveButton.setBounds(x0 + 400, y0 + 230, 120, 18);
    // The click handlers close nothing themselves; Page delivers the request asynchronously and
    // the listener acts on it.
    okButton.onClick = [this] { report(closePage, 0); };
    receiveButton.onClick = [this] { report(receiveData, 0); };

    menuLook.useBlackMenus();

    // The lists are filled once here; later port changes appear only after refreshPortLists is
    // called again.
    refreshPortLists();
}

MIDI_Setup::~MIDI_Setup()
{
    // A pop-up may still be open with menuLook as its look-and-feel, and menuLook is destroyed
    // with this page, so any open menus are dismissed first.
    juce::PopupMenu::dismissAllActiveMenus();
}

void MIDI_Setup::refreshPortLists()
{
    inputList = juce::StringArray("NONE");
    inputList.addArray(MidiPortRegistry::inputNames());
    outputList = juce::StringArray("NONE");
    outputList.addArray(MidiPortRegistry::outputNames());
    repaint();
}

void MIDI_Setup::setPortIndices(int in, int out)
{
    inputIndex = in;
    outputIndex = out;
    repaint();
}

void MIDI_Setup::setLamps(bool in, bool out)
{
    inputLamp = in;
    outputLamp = out;
    repaint();
}

void MIDI_Setup::setStatusText(const juce::String& text)
{
    status.setText(text, juce::dontSendNotification);
}

void MIDI_Setup::report(int code, int value)
{
    postRequest(code, 0, 0, value);
}

void MIDI_Setup::choosePort(bool inputRow, int menuItem)
{
    // An asynchronous PopupMenu returns 0 when it is dismissed without a choice, so nothing is
    // posted then.
    if (menuItem <= 0)
        return;
    if (inputRow)
    {
        // Item IDs are the list index plus 1. Picking the second entry, the first real port, gives
        // item 2, index 1 and a selectInput request with value 1.
        inputIndex = menuItem - 1;
        report(selectInput, inputIndex);
    }
    else
    {
        outputIndex = menuItem - 1;
        report(selectOutput, outputIndex);
    }
    repaint();
}

void MIDI_Setup::openMenu(bool inputRow)
{
    const auto& list = inputRow ? inputList : outputList;
    // A list of size 1 holds only "NONE", so there is nothing to choose and no menu opens.
    if (list.size() < 2)
        return;
    juce::PopupMenu menu;
    menu.setLookAndFeel(&menuLook);
    for (int i = 0; i < list.size(); ++i)
        menu.addItem(i + 1, list[i]);
    // The page may be deleted before the menu returns, and the SafePointer then turns the callback
    // into a no-op.
    juce::Component::SafePointer<MIDI_Setup> safe(this);
    const auto box = inputRow ? inputBox() : outputBox();
    menu.showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(this).withTargetScreenArea(localAreaToGlobal(box)),
        [safe, inputRow](int result)
        {
            if (safe != nullptr)
                safe->choosePort(inputRow, result);
        });
}

void MIDI_Setup::mouseDown(const juce::MouseEvent& e)
{
    const int x = e.x, y = e.y;
    // The ranges are the open interiors of inputBox and outputBox (x0+20 to x0+310, and y0+60 to
    // y0+84 or y0+110 to y0+134), so a click exactly on a box edge opens nothing.
    if (x > x0 + 20 && x < x0 + 310 && y > y0 + 60 && y < y0 + 84)
        openMenu(true);
    else if (x > x0 + 20 && x < x0 + 310 && y > y0 + 110 && y < y0 + 134)
        openMenu(false);
}

void MIDI_Setup::paintRow(juce::Graphics& g, const juce::Rectangle<int>& box, const juce::String& text,
                          bool lamp)
{
    g.setColour(juce::Colour(0xFF282626));
    g.fillRect(box);
    g.setColour(juce::Colour(0xFFFBFFFF));
    g.drawRect(box, 1);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.drawSingleLineText(text, box.getX() + 4, box.getY() + 16);

    // The lamp sits at x0 + 290, inside the right end of each 290-pixel box and 8 pixels below the
    // box top.
    const juce::Rectangle<float> l(static_cast<float>(x0 + 290), static_cast<float>(box.getY() + 8), 10.0f,
                                   8.0f);
    if (lamp)
    {
        g.setColour(lampOn);
        g.fillRect(l);
        g.setColour(lampOff);
        g.drawRoundedRectangle(l, 2.0f, 1.0f);
    }
    else
    {
        g.setColour(lampOff);
        g.fillRect(l);
        g.setColour(juce::Colours::black);
        g.drawRect(l, 1.0f);
    }
}

void MIDI_Setup::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0x66000000));
    const juce::Rectangle<float> area(static_cast<float>(x0), static_cast<float>(y0),
                                      static_cast<float>(areaWidth), static_cast<float>(areaHeight));
    g.setColour(juce::Colour(0xDD15222A));
    g.fillRoundedRectangle(area, 10.0f);
    g.setColour(juce::Colour(0xDD457089));
    g.drawRoundedRectangle(area, 10.0f, 3.0f);

    g.setColour(juce::Colour(0xFFF3F3F3));
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.drawSingleLineText("MIDI In Port", x0 + 20, y0 + 54);
    g.drawSingleLineText("MIDI Out Port", x0 + 20, y0 + 104);

    // StringArray's operator[] yields an empty string for an out-of-range index, so an index the
    // lists no longer hold draws a blank row rather than failing.
    paintRow(g, inputBox(), inputList[inputIndex], inputLamp);
    paintRow(g, outputBox(), outputList[outputIndex], outputLamp);
}
