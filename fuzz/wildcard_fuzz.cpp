// DOS wildcard matching: the input's first line is the pattern, the second
// the name.
#include "filesearch.h"
#include "harness.h"
#include "names.h"

// Checks MatchesWildcard for properties that hold whatever the input, since no expected answer is
// known for a random pattern.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string_view> lines = InputParts(InputText(data, size), '\n');
    // An input without a line break serves as both pattern and name.
    std::string_view pattern = lines[0], name = lines.size() > 1 ? lines[1] : lines[0];
    bool matches = MatchesWildcard(pattern, name);
    Require(MatchesWildcard(UpperCase(std::string(pattern)), name) == matches &&
                MatchesWildcard(pattern, UpperCase(std::string(name))) == matches,
            "letters match without regard to case");
    // Holds even when the name itself contains wildcard characters.
    Require(MatchesWildcard(name, name), "a name matches itself");
    Require(MatchesWildcard("*.*", name), "*.* matches every name");
    return 0;
}
