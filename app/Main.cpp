/*
 * Supplies the program's own main, which blocks termination signals first and then starts the
 * framework with this application class.
 */
#include "app/JUCEHelloWorldApplication.h"
#include "app/SignalQuitter.h"

JUCE_CREATE_APPLICATION_DEFINE(JUCEHelloWorldApplication)

int main(int argc, char* argv[])
{
    // Before the framework starts any thread.
    SignalQuitter::blockTerminationSignals();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main(argc, const_cast<const char**>(argv));
}
