// Writes the turtle files of the built LV2 plug-in, as the framework's own
// helper does, but with a throw-away home folder: writing them creates the
// processor, and its start-up and teardown read and write the user's library
// folder (settings, banks, state file), which a build must not touch.
//
//   juce_lv2_helper <path of the plug-in library>

#include <lv2/core/lv2.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
struct RecallFeature
{
    int (*doRecall)(const char*);
};

std::filesystem::path makeSandbox()
{
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = ".";
    std::string pattern = (base / "toren-lv2-turtle-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}
} // namespace

int main(int argc, const char** argv)
{
    if (argc != 2)
        return 1;

    const auto sandbox = makeSandbox();
    if (sandbox.empty())
    {
        std::fprintf(stderr, "juce_lv2_helper: cannot make a temporary home folder\n");
        return 1;
    }
    setenv("HOME", sandbox.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");

    int result = 1;
    if (auto* handle = dlopen(argv[1], RTLD_LAZY))
    {
        using GetDescriptor = const LV2_Descriptor* (*)(uint32_t);
        if (auto getDescriptor = reinterpret_cast<GetDescriptor>(dlsym(handle, "lv2_descriptor")))
            if (const auto* descriptor = getDescriptor(0);
                descriptor != nullptr && descriptor->extension_data)
                if (const auto* recall = static_cast<const RecallFeature*>(
                        descriptor->extension_data("https://lv2-extensions.juce.com/turtle_recall"));
                    recall != nullptr && recall->doRecall != nullptr)
                    result = recall->doRecall(argv[1]);
    }
    else
        std::fprintf(stderr, "juce_lv2_helper: %s\n", dlerror());

    std::error_code ec;
    std::filesystem::remove_all(sandbox, ec);
    return result;
}
