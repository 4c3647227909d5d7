// PRINT USING, STR$ and VAL: the first line is a picture, each further line a
// value for it (text after a leading '"', else the number VAL reads).
#include <cmath>
#include <cstring>

#include "harness.h"
#include "numbers.h"

namespace {

// STR$ keeps 7 significant digits; VAL reads them back to within rounding.
void CheckNumberText(double value) {
    std::string text = NumberToText(value);
    double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-300 && magnitude <= 1e300)) return;
    double back = TextToNumber(text);
    Require(std::fabs(back - value) <= magnitude * 1e-6, "VAL(STR$(x)) is x in 7 digits");
}

void CheckWholeNumberText(long long value) {
    Require(TextToNumber(NumberToText(value)) == static_cast<double>(value), "VAL(STR$(n)) is n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string_view> lines = InputParts(InputText(data, size), '\n');
    std::vector<UsingValue> values;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (!line.empty() && line[0] == '"') {
            values.emplace_back(std::string(line.substr(1)));
            continue;
        }
        double number = TextToNumber(line);
        values.emplace_back(number);
        CheckNumberText(number);
        if (line.size() >= sizeof(double)) {
            double bits;
            long long whole;
            std::memcpy(&bits, line.data(), sizeof bits);
            std::memcpy(&whole, line.data(), sizeof whole);
            CheckNumberText(bits);
            CheckWholeNumberText(whole);
        }
    }
    FormatUsing(lines[0], values);
    return 0;
}
