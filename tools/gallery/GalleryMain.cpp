// Writes one PNG showing every widget of the kit, in representative states,
// on the standard panel, and beneath it every picture of the artwork.
//
//   toren_gallery <out.png> [scale]

#include "core/CentralParameterLink.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/AboutPanel.h"
#include "core/dialogs/AppBar.h"
#include "core/dialogs/AppFoot.h"
#include "core/dialogs/KeyPad.h"
#include "core/dialogs/UpdHostCont.h"
#include "core/dialogs/i_Image.h"
#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/BigKnob.h"
#include "ui/widgets/ContainerClass.h"
#include "ui/widgets/FavBut.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/KontrolClass.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/LscrollClass.h"
#include "model/ObjProgramBankClass.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/i_Control.h"
#include "ui/widgets/RenameCnt.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsCont.h"
#include "ui/widgets/StsLabel.h"
#include "ui/widgets/TextInputCont.h"
#include "ui/widgets/TorenLookAndFeel.h"
#include "ui/widgets/Vu_Meter.h"
#include "ui/widgets/WheelCnt.h"
#include "ui/widgets/WoodSide.h"
#include "ui/widgets/ZoneKeyClass.h"

#include <iostream>
#include <memory>
#include <vector>

namespace
{

// A page of widgets drawn over the standard panel.
class WidgetPage : public juce::Component
{
public:
    // The constructor places every widget and gives each a fixed value so the snapshot is the same
    // on every run. The order of the addAndMakeVisible calls sets the stacking, with later
    // children drawn on top.
    explicit WidgetPage(MidiCntrState& centralState) : state(centralState)
    {
        // The height 1668 is the 900 pixels of widget panels plus the 768-high window area placed
        // at y 900 at the end of the constructor.
        setSize(1280, 1668);

        addAndMakeVisible(bar);
        bar.setBounds(16, 0, 1248, 64);
        bar.lightTab(301);
        addAndMakeVisible(leftWood);
        // The wood sides end at 892, eight pixels above the window area that starts at 900.
        leftWood.setBounds(0, 0, 16, 900 - 8);
        addAndMakeVisible(rightWood);
        rightWood.setBounds(1264, 0, 16, 900 - 8);
        addAndMakeVisible(foot);
        foot.setBounds(16, 672, 1248, 20);
        foot.setStatus("Quellmar Toren: ON-LINE");

        // Knobs, value boxes and faders of a mixer strip.
        const char* knobLabels[] = {"Pan", "", "Cutoff", "Reso"};
        for (int i = 0; i < 4; ++i)
        {
            auto& c = cell();
            // The x position steps by 62 (40, 102, 164, 226). A label whose first character is the
            // terminator, the empty second one, gets height 60 instead of 76. The values 7, 47, 87
            // and 127 span the whole range 0..127.
            c.setup(i, knobLabels[i], 40.0f + i * 62.0f, 90.0f, 54.0f, knobLabels[i][0] != 0 ? 76.0f : 60.0f,
                    0, 127, 3);
            c.setValue(i * 40 + 7, juce::String(i * 40 + 7));
        }
        const char* boxLabels[] = {"Insert", "Aux 1", "Aux 2"};
        for (int i = 0; i < 3; ++i)
        {
            auto& c = cell();
            // The boxes take ids 10 to 12 and the range 1..2048. Only the third passes 8 as its
            // last argument, the others 0, and they show "FX 100" to "FX 102".
            c.setup(10 + i, boxLabels[i], 40.0f + i * 62.0f, 190.0f, 54.0f, 26.0f, 1, 2048, i == 2 ? 8 : 0);
            c.setValue(100 + i, juce::String("FX ") + juce::String(100 + i));
        }
        for (int i = 0; i < 3; ++i)
        {
            auto& c = cell();
            // The three faders stand 50 apart from x 40, and only the middle one is labelled. The
            // set values -40, -10 and 20 fall inside -96..24.
            c.setup(20 + i, i == 1 ? "Level" : "", 40.0f + i * 50.0f, 240.0f, 34.0f, 190.0f, -96, 24,
                    i == 2 ? 10 : 4);
            c.setValue(-40 + i * 30, juce::String(-40 + i * 30) + " dB");
        }
        {
            auto& c = cell();
            c.setup(30, "Drive", 200.0f, 240.0f, 100.0f, 170.0f, 0, 127, 77);
            c.setValue(90, "90");
        }
        const int lampStyles[] = {1, 1, 101, 101};
        for (int i = 0; i < 4; ++i)
        {
            auto& c = cell();
            // Entries with code 101 (i = 2, 3) sit at x 320 and 380, y 300, 54 by 30. The others
            // stack at x 320, y 240 and 264, 140 by 20. i % 2 then shows one of each pair off and
            // one on.
            const bool top = lampStyles[i] == 101;
            c.setup(40 + i, top ? "HOLD" : "Arpeggiator", 320.0f + (top ? (i - 2) * 60.0f : 0.0f),
                    top ? 300.0f : 240.0f + i * 24.0f, top ? 54.0f : 140.0f, top ? 30.0f : 20.0f, 0, 1,
                    lampStyles[i]);
            c.setValue(i % 2, {});
        }
        for (int i = 0; i < 3; ++i)
        {
            auto& c = cell();
            c.setup(50 + i,
                    i == 0   ? "ON"
                    : i == 1 ? "SYNC"
                             : "MUTE",
                    320.0f + i * 52.0f, 350.0f, 46.0f, 22.0f, 0, 1, 11);
            // Each switch gets its own colour set, 0 to 2, and SYNC alone is left at 0.
            c.switchColourSet = i;
            c.setValue(i == 1 ? 0 : 1, {});
        }
        for (int i = 0; i < 2; ++i)
        {
            auto& c = cell();
            // The two small cells take ids 60 and 61 with codes 200 and 201, and show 1 and 0.
            c.setup(60 + i, "", 320.0f + i * 24.0f, 390.0f, 20.0f, 14.0f, 0, 1, 200 + i);
            c.setValue(1 - i, {});
        }
        {
            auto& c = cell();
            c.setup(62, "Tempo", 380.0f, 390.0f, 54.0f, 13.0f, 0, 300, 202);
            c.setValue(120, "120");
            auto& d = cell();
            d.setup(63, "Step", 320.0f, 412.0f, 100.0f, 13.0f, 0, 3, 203);
            d.setValue(1, "1");
        }

        // Buttons.
        const int butStyles[] = {7, 9, 6, 1, 2, 130, 140};
        const char* butCaptions[] = {"ZONE 1", "EDIT", "Velocity", "Check box", "Caption", "WRITE", "CANCEL"};
        for (int i = 0; i < 7; ++i)
        {
            auto b = std::make_unique<StsBut>(butCaptions[i], i, butStyles[i], 13.0f);
            // Buttons stack 40 apart from y 90. Style 6 is 36 high, style 9 is 30 and the rest are
            // 24. Only the third button is widened to 110.
            b->setBounds(520, 90 + i * 40, i == 2 ? 110 : 96,
                         butStyles[i] == 6   ? 36
                         : butStyles[i] == 9 ? 30
                                             : 24);
            b->setOn(i % 2 == 0);
            // paint() calls drawShadow on every button; this flag is set only for styles 7 and 9.
            b->shadow = butStyles[i] == 7 || butStyles[i] == 9;
            addAndMakeVisible(*b);
            buttons.push_back(std::move(b));
        }

        // Displays and graphic controls.
        display.setContent(1024, 1, 1, {"Concert Grand", "PIANO", "Ch. 1", "German"});
        display.setText("MERA");
        display.place(660, 90, 1.0f);
        addAndMakeVisible(display);
        strip.setContent(37, 4, 4, {"Cathedral Pipes", "ORGAN", "Ch. 2", ""});
        strip.place(660, 205, 1.0f);
        addAndMakeVisible(strip);
        fav.setContent(212, 9, 0, {"Warm Strings", "STRINGS", "", ""});
        fav.setSelected(true);
        fav.setTopLeftPosition(660, 265);
        addAndMakeVisible(fav);

        knob.place(900, 90);
        knob.setValue(8);
        addAndMakeVisible(knob);
        pitch.place(1040.0f, 90.0f, 40.0f, 160.0f);
        pitch.setValue(63.0f, false);
        addAndMakeVisible(pitch);
        mod.place(1090.0f, 90.0f, 40.0f, 160.0f);
        mod.setValue(100.0f, false);
        addAndMakeVisible(mod);
        for (int i = 0; i < 6; ++i)
        {
            auto m = std::make_unique<Vu_Meter>();
            m->setTopLeftPosition(1150 + i * 12, 120);
            m->setLevel(i * 24 + 10);
            addAndMakeVisible(*m);
            meters.push_back(std::move(m));
        }
        kontrol.layout(1.0f, 900, 270);
        // This loop sets controls 0..8 to 0, 37, 74, 111, 20, 57, 94, 3 and 40, since each value
        // is i*37 taken modulo 128. Controls 9, 11 and 12 are then set on their own, and 10 is
        // left alone.
        for (int i = 0; i < 9; ++i)
            kontrol.setControl(i, (i * 37) % 128);
        kontrol.setControl(9, 100);
        kontrol.setControl(11, 90);
        kontrol.setControl(12, 30);
        addAndMakeVisible(kontrol);

        zoneWide.place(1.0f, 40, 470, 505, 34);
        zoneWide.setRange(36, 59);
        addAndMakeVisible(zoneWide);
        zoneSmall.place(1.0f, 560, 480, 341, 14);
        zoneSmall.setKey(60);
        addAndMakeVisible(zoneSmall);
        // The 128-entry table starts all zero. Keys 36, 43, 50 and so on up to 99 (ten keys) get a
        // mark before the table is handed over.
        juce::uint8 marks[128]{};
        for (int k = 36; k < 100; k += 7)
            marks[k] = 1;
        zoneMarks.setMarks(marks);
        zoneMarks.place(1.0f, 560, 500, 341, 14);
        addAndMakeVisible(zoneMarks);

        scrollV.setup(0, 920.0f, 370.0f, 16.0f, 140.0f, 0);
        scrollV.setPosition(30);
        addAndMakeVisible(scrollV);
        scrollH.setup(1, 950.0f, 370.0f, 200.0f, 16.0f, 0);
        scrollH.setPosition(70);
        addAndMakeVisible(scrollH);
        range.setup(0, 950.0f, 400.0f, 16.0f, 110.0f, 1);
        range.setWindow(40, 80);
        addAndMakeVisible(range);
        dragField.setup(0, 980.0f, 400.0f, 60.0f, 40.0f, 2);
        addAndMakeVisible(dragField);

        label.setup("StsLabel framed", "Arial", 14.0f, juce::Colour(0xffdddddd), juce::Font::bold, 36);
        label.setFramed();
        label.setBounds(1060, 400, 160, 24);
        addAndMakeVisible(label);

        rename.setTopLeftPosition(40, 530);
        addAndMakeVisible(rename);
        input.setup("Name the new multi", "Multi 12", "OK", "Cancel", true, 3);
        input.showNoButton(true);
        input.setBounds(280, 526, 460, 140);
        addAndMakeVisible(input);
        keypad.setTopLeftPosition(780, 540);
        addAndMakeVisible(keypad);
        slot.setBounds(40, 600, 58, 44);
        addAndMakeVisible(slot);
        slotStrip.setBounds(40, 650, 58, 18);
        addAndMakeVisible(slotStrip);

        // The parameter cells, one of each look, on a second panel.
        struct Plan
        {
            int style;
            const char* label;
            int max, value;
            float x, y, w, h;
            bool showLabel;
        };
        const Plan plans[] = {{3, "Cutoff", 127, 90, 40, 720, 70, 90, true},
                              {3, "Reso", 127, 20, 120, 720, 70, 90, true},
                              {4, "Volume", 127, 100, 200, 702, 50, 188, true},
                              {40, "Balance", 127, 64, 270, 720, 180, 60, true},
                              {0, "Program", 1023, 7, 470, 720, 110, 40, true},
                              {55, "Key Map", 300, 12, 600, 720, 110, 40, true},
                              {8, "Trigger", 3, 2, 470, 780, 110, 40, true},
                              {50, "Octave", 2, 1, 600, 780, 110, 40, true},
                              {1, "Hold", 1, 1, 470, 840, 110, 40, true},
                              {101, "Latch", 1, 0, 600, 840, 110, 40, true},
                              {51, "Out", 1, 0, 270, 800, 60, 38, true},
                              {52, "Send", 1, 1, 340, 800, 60, 38, true},
                              {53, "Text", 127, 42, 270, 850, 130, 20, false},
                              {54, "Velocity Curve", 127, 64, 40, 840, 180, 24, false}};
        for (const auto& sp : plans)
        {
            auto q = std::make_unique<QuelCont>(link);
            q->setup(1, sp.label, sp.max, 0, 0);
            q->labelHidden = !sp.showLabel;
            q->layout(sp.style, sp.x, sp.y, sp.w, sp.h);
            q->setValue(sp.value);
            addAndMakeVisible(*q);
            quelCells.push_back(std::move(q));
        }

        // The grid lists the program bank of the central state's model. paint() draws its list
        // frame at the same rectangle, 760, 700, 274 by 180.
        grid = std::make_unique<StsGrid>(state.deviceModel().programBank().bank());
        grid->setDefaults();
        grid->setColours();
        grid->setColumns({50, 160, 64});
        grid->setRows(0, 4);
        grid->setBounds(760, 700, 274, 180);
        grid->selectIndex(2);
        addAndMakeVisible(*grid);

        // The value entry panel, open over a window-sized area of its own.
        window.setBounds(0, 900, 1024, 768);
        addAndMakeVisible(window);
        entryCell.setup(30, "Transpose", 48, 0, 0);
        // The entry cell is never made visible on the page; it only gives the panel a value to
        // edit, so its 10 by 10 layout is not seen.
        entryCell.layout(0, 0, 0, 10, 10);
        entryCell.setValue(24);
        window.addAndMakeVisible(panel);
        // The panel opens at the full 1024 by 768 of the window, which is why the window sits
        // below the other panels.
        panel.open(1024, 768, entryCell);
    }

    // paint() draws only the backgrounds; child widgets are painted over it. The frame texture is
    // stretched to the full width, 64 high, behind the bar. The logo sits 261 pixels from the
    // right edge.
    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colour(0xff191919));
        auto frame = ArtworkStore::get(ArtId::frameTexture);
        g.drawImage(frame, 0, 0, getWidth(), 64, 0, 0, frame.getWidth(), frame.getHeight());
        auto logo = ArtworkStore::get(ArtId::logo);
        g.drawImageAt(logo, getWidth() - 261, 23);
        {
            juce::Graphics::ScopedSaveState s(g);
            g.setOrigin(16, 70);
            // Each panel is drawn from its own origin: 70..690 for the widgets, 694..894 for the
            // parameter cells, and 900..1668 for the window area.
            painter.drawPanel(g, 1248, 620, juce::Colour(0x44000000));
        }
        {
            juce::Graphics::ScopedSaveState s(g);
            g.setOrigin(16, 694);
            painter.drawPanel(g, 1248, 200, juce::Colour(0xff000000));
        }
        {
            juce::Graphics::ScopedSaveState s(g);
            g.setOrigin(0, 900);
            painter.drawPanel(g, 1024, 768, juce::Colour(0x44000000));
        }
        // These list frames match the rectangles given to zoneWide and to the grid, so they
        // outline those widgets.
        painter.drawListFrame(g, 40, 470, 505, 34);
        painter.drawListFrame(g, 760, 700, 274, 180);
        painter.drawBox(g, 1140, 250, 120, 100);
        for (auto& b : buttons)
            b->drawShadow(g, 0, 0);
    }

private:
    // The vector holds unique_ptrs, so the returned reference stays valid when later push_backs
    // reallocate the vector.
    StsCont& cell()
    {
        cells.push_back(std::make_unique<StsCont>());
        addAndMakeVisible(*cells.back());
        return *cells.back();
    }

    MidiCntrState& state;
    // Members start in the order they are declared: state is bound before link is built from it,
    // and link is built before entryCell and the parameter cells use it.
    CentralParameterLink link{state};
    FeelAndLook painter;
    std::vector<std::unique_ptr<QuelCont>> quelCells;
    std::unique_ptr<StsGrid> grid;
    // The window is declared before the panel, so the panel, its child, is destroyed first.
    juce::Component window;
    QuelCont entryCell{link};
    i_Control panel;
    AppBar bar;
    AppFoot foot;
    WoodSide leftWood{false}, rightWood{true};
    std::vector<std::unique_ptr<StsCont>> cells;
    std::vector<std::unique_ptr<StsBut>> buttons;
    std::vector<std::unique_ptr<Vu_Meter>> meters;
    LCD_Comp display{0, 212, 103};
    LCD_Comp strip{-1, 216, 48};
    FavBut fav;
    BigKnob knob;
    WheelCnt pitch{63.0f, true, juce::MouseCursor::UpDownResizeCursor};
    WheelCnt mod{0.0f, false, juce::MouseCursor::UpDownResizeCursor};
    KontrolClass kontrol;
    ZoneKeyClass zoneWide{505, 1}, zoneSmall{341, 0}, zoneMarks{341, 3};
    LscrollClass scrollV, scrollH, range, dragField;
    StsLabel label;
    RenameCnt rename{0, 0, "My Piano"};
    TextInputCont input;
    KeyPad keypad;
    i_Image slot{ArtId::nameSlot}, slotStrip{ArtId::nameStrip};
};

// Every picture of the artwork with its file name.
juce::Image artSheet(int width)
{
    // source is the part of the image that is drawn. It is the whole picture except for the long
    // strips, which are cut to the rectangles below.
    struct Item
    {
        juce::Image image;
        juce::String name;
        juce::Rectangle<int> source;
    };
    std::vector<Item> items;
    // Every ArtId from 0 up to count is visited, so each picture appears once, in enum order.
    for (int i = 0; i < static_cast<int>(ArtId::count); ++i)
    {
        const auto id = static_cast<ArtId>(i);
        auto img = ArtworkStore::get(id);
        juce::Rectangle<int> src = img.getBounds();
        // Long strips show a part; the about picture a reduced copy.
        if (id == ArtId::knobStrip)
            src = {0, 0, 48, 48 * 8};
        else if (id == ArtId::bigKnobStrip)
            src = {0, 0, 100, 300};
        else if (id == ArtId::wheelStrip)
            src = {0, 0, 68 * 9, 260};
        else if (id == ArtId::wood)
            src = {0, 0, 16, 300};
        items.push_back({img, ArtworkStore::fileName(id), src});
    }
    // Flow layout.
    const int pad = 14;
    int x = pad, y = pad, rowH = 0;
    std::vector<juce::Rectangle<int>> places;
    for (auto& it : items)
    {
        auto size = it.source.getWidth() > 600 && it.name == "about.png" ? juce::Point<int>(512, 384)
                                                                         : it.source.getBottomRight();
        // about.png is drawn at 512 by 384, and every other picture at the size of its source
        // rectangle. This overrides the size worked out just above.
        if (it.name == "about.png")
            size = {512, 384};
        else
            size = {it.source.getWidth(), it.source.getHeight()};
        // Each cell is at least 70 wide so its name fits, plus 16 pixels of height for the caption
        // line. A 48-wide picture therefore advances x by 70 + 14 = 84.
        const int w = juce::jmax(size.x, 70), h = size.y + 16;
        // When the next cell would pass the right margin, the row wraps: x goes back to pad, and y
        // moves down by the tallest cell of the row plus pad.
        if (x + w > width - pad)
        {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        places.push_back({x, y, size.x, size.y});
        x += w + pad;
        rowH = juce::jmax(rowH, h);
    }
    // The height covers the last row plus the bottom margin. With no pictures it would be 14 + 0 +
    // 14 = 28.
    juce::Image sheet(juce::Image::RGB, width, y + rowH + pad, true);
    juce::Graphics g(sheet);
    g.fillAll(juce::Colour(0xff26282c));
    g.setFont(TorenLookAndFeel::arial(11.0f));
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& p = places[i];
        // The source rectangle is scaled into the place rectangle, which for about.png shrinks the
        // picture to 512 by 384.
        g.drawImage(items[i].image, p.getX(), p.getY(), p.getWidth(), p.getHeight(), items[i].source.getX(),
                    items[i].source.getY(), items[i].source.getWidth(), items[i].source.getHeight());
        g.setColour(juce::Colour(0xffa0a6ad));
        // The name sits 2 pixels under the picture in a 12-pixel line. This fits inside the 16
        // pixels added to the cell height.
        g.drawText(items[i].name, p.getX(), p.getBottom() + 2, juce::jmax(70, p.getWidth()), 12,
                   juce::Justification::left, true);
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    // The JUCE GUI system must be set up before any component or image is made, and it lasts until
    // main returns.
    juce::ScopedJuceInitialiser_GUI gui;
    TorenLookAndFeel lookAndFeel;
    // The default look and feel is set before the page is built so every widget picks it up. It is
    // cleared again before the local object it points to is destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);

    const juce::String outName = argc > 1 ? argv[1] : "widget-gallery.png";
    const float scale = argc > 2 ? juce::String(argv[2]).getFloatValue() : 1.0f;

    // The central state reads and writes the user's files: keep them in a
    // scratch home folder.
    auto home = juce::File::createTempFile("toren-gallery-home");
    // createTempFile only picks an unused name; createDirectory turns it into the folder. HOME is
    // set before MidiCntrState is built, so its reads and writes go there.
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    int status = 0;
    {
        MidiCntrState state;
        WidgetPage page(state);
        // The snapshot is rendered at the given scale. The art sheet is built at the snapshot's
        // width but draws the pictures at their own size.
        const auto widgets = page.createComponentSnapshot(page.getLocalBounds(), true, scale);
        const auto sheet = artSheet(widgets.getWidth());

        juce::Image all(juce::Image::RGB, widgets.getWidth(), widgets.getHeight() + sheet.getHeight(), true);
        {
            juce::Graphics g(all);
            g.drawImageAt(widgets, 0, 0);
            g.drawImageAt(sheet, 0, widgets.getHeight());
        }
        const juce::File out = juce::File::getCurrentWorkingDirectory().getChildFile(outName);
        // JUCE's FileOutputStream appends to a file that already exists, so the old file is
        // deleted first to get a fresh PNG.
        out.deleteFile();
        juce::FileOutputStream stream(out);
        juce::PNGImageFormat png;
        // The exit status is 1 when the file cannot be opened or the PNG cannot be written.
        if (!stream.openedOk() || !png.writeImageToStream(all, stream))
        {
            std::cerr << "toren_gallery: could not write " << out.getFullPathName() << "\n";
            status = 1;
        }
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    home.deleteRecursively();
    return status;
}
