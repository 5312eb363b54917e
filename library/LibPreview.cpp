/*
 * Shows what one library entry puts on the sixteen channels. clear and show replace the stored
 * title, program numbers and names, then repaint. paint draws either a hint text or a title over
 * sixteen striped rows.
 */
#include "library/LibPreview.h"

#include "ui/widgets/TorenLookAndFeel.h"

void LibPreview::clear()
{
    empty = true;
    title.clear();
    // Zeroing the numbers keeps getPrograms all zeros while nothing is selected.
    programs.fill(0);
    for (auto& n : names)
        n.clear();
    repaint();
}

void LibPreview::show(const juce::String& newTitle, const std::array<int, 16>& newPrograms,
                      const std::array<juce::String, 16>& newNames)
{
    empty = false;
    title = newTitle;
    programs = newPrograms;
    names = newNames;
    repaint();
}

void LibPreview::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF101214));
    g.setColour(juce::Colour(0xFF3A3F44));
    g.drawRect(getLocalBounds());
    const int headerHeight = 34;
    if (empty)
    {
        g.setColour(juce::Colour(0xFF8A8F94));
        g.setFont(TorenLookAndFeel::arial(15.0f));
        g.drawFittedText("Select an arrangement to see its channels.", getLocalBounds().reduced(16),
                         juce::Justification::centred, 2);
        return;
    }
    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(16.0f, juce::Font::bold));
    g.drawText(title, 10, 4, getWidth() - 20, headerHeight - 8, juce::Justification::centredLeft, true);
    // Sixteen equal rows sit under the title band; at height 536 each row is (536 - 34 - 4) / 16 =
    // 31 pixels.
    const int rowHeight = (getHeight() - headerHeight - 4) / 16;
    g.setFont(TorenLookAndFeel::arial(14.0f));
    for (int c = 0; c < 16; ++c)
    {
        const int y = headerHeight + c * rowHeight;
        // Even-numbered rows get a darker stripe.
        if (c % 2 == 0)
        {
            g.setColour(juce::Colour(0xFF181B1E));
            g.fillRect(1, y, getWidth() - 2, rowHeight);
        }
        const auto i = static_cast<size_t>(c);
        g.setColour(juce::Colour(0xFF8A8F94));
        g.drawText("Ch " + juce::String(c + 1), 10, y, 44, rowHeight, juce::Justification::centredLeft,
                   false);
        g.setColour(juce::Colour(0xFFB8D8E8));
        // Program numbers are zero-padded to four digits, so 7 shows as 0007; 0 or below shows a
        // dash.
        g.drawText(programs[i] > 0 ? juce::String(programs[i]).paddedLeft('0', 4) : juce::String("-"), 58, y,
                   44, rowHeight, juce::Justification::centredLeft, false);
        g.setColour(juce::Colours::white);
        g.drawText(names[i], 108, y, getWidth() - 116, rowHeight, juce::Justification::centredLeft, true);
    }
}
