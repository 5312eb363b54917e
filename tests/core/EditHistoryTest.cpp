#include "core/EditHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A parameter of the "instrument": every send is logged, as the wire would.
struct Parameter
{
    int value = 0;
    std::vector<int> sent;
    EditHistory::Send send()
    {
        return [this](int v)
        {
            value = v;
            sent.push_back(v);
        };
    }
    // An edit as a cell makes it: sent at once, then recorded.
    void edit(EditHistory& h, int v, juce::int64 gesture = 0)
    {
        const int before = value;
        send()(v);
        h.record(send(), before, v, gesture);
    }
};
} // namespace

TEST(EditHistory, UndoAndRedoSendTheValuesExactlyAsTheEditsDid)
{
    EditHistory h;
    Parameter a, b;
    a.edit(h, 10);
    b.edit(h, -3);
    a.edit(h, 20);
    a.sent.clear();
    b.sent.clear();

    EXPECT_TRUE(h.undo());
    EXPECT_EQ(a.sent, std::vector<int>{10});
    EXPECT_TRUE(h.undo());
    EXPECT_EQ(b.sent, std::vector<int>{0});
    EXPECT_TRUE(h.undo());
    EXPECT_EQ(a.sent, (std::vector<int>{10, 0}));
    EXPECT_FALSE(h.undo()) << "nothing before the first edit";
    EXPECT_FALSE(h.canUndo());

    EXPECT_TRUE(h.redo());
    EXPECT_TRUE(h.redo());
    EXPECT_EQ(a.value, 10);
    EXPECT_EQ(b.value, -3);
    // A new edit after undoing forgets what could have been redone.
    a.edit(h, 5);
    EXPECT_FALSE(h.canRedo());
    EXPECT_FALSE(h.redo());
    EXPECT_EQ(h.size(), 3u);
}

TEST(EditHistory, AGestureIsOneStepAndNothingWhenItComesBack)
{
    EditHistory h;
    Parameter p;
    for (int v : {1, 2, 3, 4})
        p.edit(h, v, 42);
    h.endGesture();
    EXPECT_EQ(h.size(), 1u) << "a drag is one step";
    h.undo();
    EXPECT_EQ(p.value, 0) << "undo goes back to the value before the drag";
    h.redo();
    EXPECT_EQ(p.value, 4);

    // A second drag of the same control is a step of its own.
    for (int v : {5, 6})
        p.edit(h, v, 42);
    EXPECT_EQ(h.size(), 2u);
    h.endGesture();

    // A drag that returns to where it started leaves nothing.
    p.edit(h, 7, 42);
    p.edit(h, 6, 42);
    EXPECT_EQ(h.size(), 2u);
    // Edits that change nothing are not kept.
    p.edit(h, 6);
    EXPECT_EQ(h.size(), 2u);
    // Another control's gesture is another step.
    Parameter q;
    q.edit(h, 1, 43);
    q.edit(h, 2, 43);
    EXPECT_EQ(h.size(), 3u);
}

TEST(EditHistory, SendsOfAnUndoAreNotRecordedAgainAndTheOldestStepsGo)
{
    EditHistory h(3);
    Parameter p;
    // A send that itself reports an edit, as a cell bound to the value would.
    const EditHistory::Send reporting = [&](int v)
    {
        const int before = p.value;
        p.value = v;
        h.record(reporting, before, v);
    };
    for (int v = 1; v <= 5; ++v)
    {
        const int before = p.value;
        p.value = v;
        h.record(reporting, before, v);
    }
    EXPECT_EQ(h.size(), 3u) << "limited to three steps";
    EXPECT_TRUE(h.undo());
    EXPECT_EQ(h.size(), 3u) << "the undo's own send is not a new step";
    EXPECT_TRUE(h.canRedo());
    EXPECT_TRUE(h.undo());
    EXPECT_TRUE(h.undo());
    EXPECT_FALSE(h.undo());
    EXPECT_EQ(p.value, 2) << "steps beyond the limit are gone";
    h.clear();
    EXPECT_FALSE(h.canUndo());
    EXPECT_FALSE(h.canRedo());
}

TEST(EditHistory, TheUsualKeysUndoAndRedo)
{
    using K = juce::KeyPress;
    const auto cmd = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
    EXPECT_TRUE(EditHistory::isUndoKey(K('z', cmd, 0)));
    EXPECT_TRUE(EditHistory::isUndoKey(K('Z', cmd, 0)));
    EXPECT_FALSE(EditHistory::isUndoKey(K('z', 0, 0)));
    EXPECT_FALSE(EditHistory::isUndoKey(K('z', juce::ModifierKeys(cmd | shift), 0)));
    EXPECT_TRUE(EditHistory::isRedoKey(K('z', juce::ModifierKeys(cmd | shift), 0)));
    EXPECT_TRUE(EditHistory::isRedoKey(K('y', cmd, 0)));
    EXPECT_FALSE(EditHistory::isRedoKey(K('y', 0, 0)));

    EditHistory h;
    Parameter p;
    p.edit(h, 9);
    EXPECT_TRUE(h.handleKey(K('z', cmd, 0)));
    EXPECT_EQ(p.value, 0);
    EXPECT_TRUE(h.handleKey(K('y', cmd, 0)));
    EXPECT_EQ(p.value, 9);
    EXPECT_FALSE(h.handleKey(K('x', cmd, 0)));
}
