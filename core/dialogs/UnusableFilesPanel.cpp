/*
 * Lists the bank files the model reports as unusable, one row each, inside a box centred in the
 * page. Each row owns a START AFRESH button whose change message leads to startAfresh, which asks
 * the model to move that file aside and records the answer as the row's outcome. KEEP FILES posts
 * a close request and leaves the files as they are. resized sizes the box to the number of rows
 * and places the buttons; paint draws each row's text from rowText.
 */
#include "core/dialogs/UnusableFilesPanel.h"

#include "core/dialogs/PageCode.h"
#include "model/UserFiles.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
// Box layout: a fixed width, a title band, one band per file and a footer band for the explanation
// and the keep button.
constexpr int boxWidth = 660;
constexpr int rowHeight = 46;
constexpr int headHeight = 56;
constexpr int footHeight = 92;
} // namespace

UnusableFilesPanel::UnusableFilesPanel(ZP8Class& deviceModel, int areaWidth, int areaHeight)
    : Page(PageCode::unusableFiles), model(deviceModel)
{
    setSize(areaWidth, areaHeight);
    // Each button's identifier is the file's kind; the buttons are held by unique_ptr so they keep
    // their address while the Row that owns them moves inside the vector.
    for (const auto& f : model.unusableFiles())
        rows.push_back({f, {}, std::make_unique<StsBut>("START AFRESH", f.kind, 140, 13.0f)});

    for (auto& r : rows)
    {
        r.afresh->addChangeListener(this);
        addAndMakeVisible(*r.afresh);
    }
    keepButton.addChangeListener(this);
    addAndMakeVisible(keepButton);
    // Called by hand because setSize above ran before any button existed; without it the row
    // buttons would keep empty bounds until the next resize.
    resized();
}

void UnusableFilesPanel::resized()
{
    // An empty list still gets one row of room. For example, two rows give 56 + 2 * 46 + 92 = 240
    // high; in a 1000 x 600 area the box starts at x (1000 - 660) / 2 = 170 and y (600 - 240) / 2
    // = 180.
    const int height = headHeight + rowHeight * juce::jmax(1, rowCount()) + footHeight;
    box = {(getWidth() - boxWidth) / 2, juce::jmax(0, (getHeight() - height) / 2), boxWidth, height};
    // Row buttons sit 136 in from the box's right edge, 10 below the top of their band: with the
    // box above, row 1's button is at x 694, y 180 + 56 + 46 + 10 = 292.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].afresh->setBounds(box.getRight() - 136,
                                  box.getY() + headHeight + rowHeight * static_cast<int>(i) + 10, 116, 24);
    keepButton.setBounds(box.getRight() - 136, box.getBottom() - 38, 116, 24);
}

UnusableFilesPanel::~UnusableFilesPanel()
{
    keepButton.removeChangeListener(this);
    for (auto& r : rows)
        r.afresh->removeChangeListener(this);
}

juce::String UnusableFilesPanel::rowText(int row) const
{
    // Out of range gives an empty string rather than touching rows.
    if (row < 0 || row >= rowCount())
        return {};
    const auto& r = rows[static_cast<size_t>(row)];
    // Once the user has acted, the outcome replaces the stated reason; the file name stays at the
    // front.
    return r.file.fileName + ": " + (r.outcome.isNotEmpty() ? r.outcome : r.file.reason + ".");
}

StsBut* UnusableFilesPanel::afreshButton(int row) const
{
    // Returns null for any row outside 0 to rowCount() - 1.
    return row >= 0 && row < rowCount() ? rows[static_cast<size_t>(row)].afresh.get() : nullptr;
}

void UnusableFilesPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &keepButton)
    {
        postRequest(PageRequest::close, 0, 0, 0);
        return;
    }
    for (auto& r : rows)
        if (source == r.afresh.get() && r.afresh->isVisible())
            startAfresh(r);
}

void UnusableFilesPanel::startAfresh(Row& row)
{
    juce::String movedTo, whyNot;
    if (model.startAfresh(row.file.kind, &movedTo, &whyNot))
    {
        // The text is pieced from what the model reports. A move to a new name with no reason
        // gives "moved aside as <name>; this bank is saved in its place from now on."; a reason in
        // whyNot means the save is tried again at quit.
        row.outcome = (movedTo.isNotEmpty() ? "moved aside as " + movedTo + "; " : juce::String()) +
                      (whyNot.isEmpty() ? "this bank is saved in its place from now on."
                                        : whyNot + ". It is tried again at quit.");
        row.afresh->setVisible(false);
    }
    else
        row.outcome = "not started afresh: " + whyNot + ", then try again.";
    repaint();
}

void UnusableFilesPanel::paint(juce::Graphics& g)
{
    TorenLookAndFeel::drawDialogBox(g, box);

    g.setColour(juce::Colours::white);
    g.setFont(TorenLookAndFeel::arial(18.0f));
    g.drawText("Bank files not in use", box.getX(), box.getY() + 16, box.getWidth(), 24,
               juce::Justification::centred);

    g.setFont(TorenLookAndFeel::arial(14.0f));
    for (int i = 0; i < rowCount(); ++i)
    {
        const int y = box.getY() + headHeight + rowHeight * i;
        g.setColour(juce::Colour(0xff333333));
        g.drawHorizontalLine(y, static_cast<float>(box.getX() + 16), static_cast<float>(box.getRight() - 16));
        // Rows still awaiting a choice are drawn in a different colour from rows that have an
        // outcome.
        g.setColour(rows[static_cast<size_t>(i)].outcome.isEmpty() ? juce::Colour(0xffffb040)
                                                                   : juce::Colours::white);
        // Text stops 180 short of the box width, which leaves room for the row's button at the
        // right, and wraps to at most two lines.
        g.drawFittedText(rowText(i), box.getX() + 20, y + 4, box.getWidth() - 180, rowHeight - 8,
                         juce::Justification::centredLeft, 2, 1.0f);
    }

    g.setColour(juce::Colour(0xffcccccc));
    g.setFont(TorenLookAndFeel::arial(13.0f));
    // The footer names the library folder's full path, read from UserFiles on every paint.
    g.drawFittedText(
        "The built-in set stands in for these files, and nothing is saved over them. START AFRESH "
        "moves a file aside (renamed, never deleted) and saves the bank in its place. The files are "
        "in " +
            UserFiles::libraryFolder().getFullPathName() + ".",
        box.getX() + 20, box.getBottom() - footHeight + 8, box.getWidth() - 180, footHeight - 16,
        juce::Justification::centredLeft, 5);
}
