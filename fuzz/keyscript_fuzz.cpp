// The key script of headless runs: any text is either keys or one error.
#include "harness.h"
#include "console_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> keys;
    std::string error;
    bool parsed = ParseKeyScript(InputText(data, size), keys, error);
    Require(parsed == error.empty(), "a script is refused exactly when an error is given");
    for (const std::string& key : keys) Require(!key.empty(), "no key is empty");
    return 0;
}
