#pragma once

#include "ui/widgets/RowScroller.h"

#include <functional>

class ObjectBank;

// The small layer summary of the layer copy dialog: one row per layer of the
// program chosen as the source, "Layer n" and the layer's name (or its first
// key map's name). A press on a row picks that layer; from 16 layers on the
// rows scroll.
class LayerSumSm : public RowScroller
{
public:
    LayerSumSm();

    // The layers of a record, and how a layer is named.
    void show(const juce::MemoryBlock& record, std::function<juce::String(int layer)> layerName);
    int getLayerCount() const { return layers; }

    std::function<void(int layer)> onPick;

    void paint(juce::Graphics& g) override;

private:
    int rowCount() const override { return layers; }
    void rowPressed(int row, const juce::MouseEvent& e) override;

    int layers = 0;
    juce::StringArray names;
};
