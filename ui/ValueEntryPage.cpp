/*
 * Hosts one i_Control panel as a full-window page and turns the panel closing itself into a close
 * request: the page listens to the panel's visibility and posts close when it hides while the page
 * is shown. Esc closes an open panel first, and the page only once the panel is shut.
 */
#include "ui/ValueEntryPage.h"

#include "core/dialogs/PageCode.h"

ValueEntryPage::ValueEntryPage() : Page(PageCode::valuePopup)
{
    addChildComponent(panel);
    panel.addComponentListener(this);
}

ValueEntryPage::~ValueEntryPage()
{
    panel.removeComponentListener(this);
}

void ValueEntryPage::open(QuelCont& cell)
{
    panel.open(getWidth(), getHeight(), cell);
}

void ValueEntryPage::resized()
{
    if (panel.isOpen())
        panel.setBounds(getLocalBounds());
}

void ValueEntryPage::pageHidden()
{
    if (panel.isOpen())
        panel.close();
}

bool ValueEntryPage::handleKey(const juce::KeyPress& key)
{
    return panel.handleKey(key) || Page::handleKey(key);
}

bool ValueEntryPage::dismiss()
{
    if (panel.isOpen())
        panel.close();
    else
        postRequest(PageRequest::close, 0, 0, 0);
    return true;
}

void ValueEntryPage::componentVisibilityChanged(juce::Component&)
{
    if (!panel.isOpen() && isShown())
        postRequest(PageRequest::close, 0, 0, 0);
}
