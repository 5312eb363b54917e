#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An imitation of the instrument's display. Kinds 0, 1 and 2 centre a
// 212 x 103 glass in their size; kind 0 adds a category picture and the
// category name; kind -1 is a 216 x 48 strip. Text lines:
//   0 the name (large), 1 the category name, 2 a label at the top right
//   (e.g. "Ch. 5"), 3 a second line under the name, 4 the free text line.
// A press reports by event code and a change message: 501 number area,
// 502 lower (name) area, 503 right-hand area, 506 release, 507 a press on a
// locked display.
class LCD_Comp : public juce::Component, public juce::ChangeBroadcaster
{
public:
    LCD_Comp(int kind, int width, int height);

    void setContent(int number, int category, int subCategory, const juce::StringArray& texts);
    void setNumber(int n);
    void setSecondNumber(int n); // shown instead of the number; 0 or less hides it again
    void setText(const juce::String& text);
    void setLine(int line, const juce::String& text);
    void setCategory(int category, const juce::String& text);
    void setSubcategory(int subCategory);

    void place(int x, int y, float scale);
    void moveBy(int dx, int dy);
    void resetPosition();

    int getKind() const { return kind; }
    int getNumber() const { return number; }
    int getCategory() const { return category; }
    int getSubcategory() const { return subCategory; }
    juce::String getLine(int line) const { return lines[juce::jlimit(0, numLines - 1, line)]; }
    juce::String getShownNumber() const;

    void paint(juce::Graphics& g) override;
    void resized() override { cache = {}; }
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    bool locked = false;
    bool pressed = false;
    int eventCode = 0;
    float displayScale = 1.0f;

    static constexpr int numLines = 5;

private:
    void changed();
    void render(juce::Graphics& g) const;

    int kind = 0;
    int baseWidth = 212, baseHeight = 103;
    juce::Point<int> position, placedPosition;
    int number = 0;
    int secondNumber = 0;
    bool showSecond = false;
    int category = 0, subCategory = 0;
    juce::String lines[numLines];
    juce::Image glass, strip, categoryPictures;
    juce::Image cache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LCD_Comp)
};
