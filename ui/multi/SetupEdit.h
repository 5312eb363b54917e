#pragma once

#include "core/dialogs/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class QuelCont;
class StsBut;
class LCD_Comp;
class Setp_Base;
class Edit_Arp;
struct UiSession;

// The multi editor: the multi in the multi edit buffer, one zone and one
// page of it at a time. The zone buttons pick the zone, the tabs the page;
// exactly one page exists while the editor shows, built anew from the edit
// buffer at every switch. The editor asks the instrument for the part of
// the multi the page shows, and every dump of the multi edit buffer that
// arrives while it is open is shown. Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y)
// undo and redo the edits of the multi, sending the values again.
//
// Shown with Args{multi ID, kind 14, channel}. Requests (kind 14, value the
// multi ID): close; write; copy (channel = the current zone); valuePopup
// (the cell is getValueListCell).
//
// The ARP tab's page is the arpeggiator editor of the current zone. It
// covers the whole editor while it is open; its own CLOSE returns to the
// zone page.
class SetupEdit : public Page, public juce::ChangeListener, private Page::Listener
{
public:
    static constexpr int contentWidth = 950, contentHeight = 516;

    enum ButtonId
    {
        closeButton = 1111,
        writeButton = 969,
        importButton = 968
    };

    // The page numbers of the tabs, in the order they are shown.
    enum PageNumber
    {
        zonePage = 0,
        commonPage = 1,
        wheelPage = 2,
        sliderPage = 3,
        switchesPage = 4,
        fxPage = 6,
        pedalSwitchPage = 8,
        arpPage = 11,
        keysPage = 12,
        ccPedalPage = 13,
        pressurePage = 14,
        mixPage = 15
    };
    struct Tab
    {
        const char* caption;
        int pageNumber;
    };
    static const std::vector<Tab>& tabs();

    SetupEdit(MidiCntrState& state, UiSession& session);
    ~SetupEdit() override;

    bool recordsItself() const override { return true; }
    void refresh() override;
    bool dismiss() override;

    int getMultiId() const;
    int getZone() const { return zone; }
    int getPageNumber() const { return pageNumber; }
    Setp_Base* getPage() const { return page.get(); }
    Edit_Arp* getArpEditor() const { return arpEditor.get(); }
    QuelCont* getValueListCell() const;
    LCD_Comp& getDisplay() { return *display; }
    StsBut& getZoneButton(int z) { return *zoneButtons[static_cast<size_t>(juce::jlimit(0, 15, z))]; }
    StsBut* getTab(int pageNumberOfTab) const;
    StsBut* getButton(int id) const;

    void selectZone(int z);
    void switchPage(int number);
    bool undo();
    bool redo();

    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void pageShown(const Args& args) override;
    void pageHidden() override;
    void showZoneButtons();
    void showIdentity();
    void buildPage(int number);
    void openArpEditor();
    void closeArpEditor();
    void showArpSettings();
    void pageRequest(Page& source, const PageRequest& request) override;
    void requestForPage();
    void reread();
    void post(int code, int channel = 0);
    int contentX() const { return juce::jmax(0, (getWidth() - contentWidth) / 2); }

    MidiCntrState& state;
    UiSession& session;
    int zone = 0;
    int pageNumber = zonePage;
    int channel = 0;
    std::unique_ptr<LCD_Comp> display;
    std::vector<std::unique_ptr<StsBut>> zoneButtons;
    std::vector<std::unique_ptr<StsBut>> tabButtons;
    std::vector<std::unique_ptr<StsBut>> buttons;
    std::unique_ptr<Setp_Base> page;
    std::unique_ptr<Edit_Arp> arpEditor;
    juce::Component::SafePointer<QuelCont> valueListCell;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SetupEdit)
};
