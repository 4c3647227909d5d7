// Numbers as BASIC shows and reads them: PRINT USING, STR$ and VAL.
// Rounding is done on decimal digits, half away from zero, so that a value
// such as 1.005 rounds the way it reads; conversions ignore the C locale.
#include "numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The magnitude of a number as decimal digits; the point stands after the
// first `point` digits (zeros implied before or after the digits stored).
struct DecimalDigits {
    std::string digits;
    int point = 0;
};

// 15 significant digits of |value|, the precision a double carries reliably.
DecimalDigits DigitsOf(double value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                             std::chars_format::scientific, 14)
                   .ptr;
    std::string_view text(buffer, end - buffer);  // d.dddddddddddddde+XX
    size_t e = text.find('e');
    DecimalDigits d;  // 15 digits fit in the string's own buffer
    d.digits += text[0];
    d.digits += text.substr(2, e - 2);
    size_t digitsAt = e + (text[e + 1] == '+' ? 2 : 1);  // from_chars takes no "+"
    std::from_chars(text.data() + digitsAt, text.data() + text.size(), d.point);
    ++d.point;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the next.
void RoundDigits(DecimalDigits& d, int keep) {
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (keep >= static_cast<int>(d.digits.size())) return;
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    }
}

// Stored digit k, or an implied 0 before or after the stored digits.
char DigitAt(const DecimalDigits& d, int k) {
    return k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
}

bool IsZero(const DecimalDigits& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

// ---- PRINT USING ----

enum class Element { Literal, TextField, WholeText, NumberField };

struct NumberPicture {
    int integerPlaces = 0;  // "#" and "," before the point
    bool grouped = false;   // a "," among them
    bool point = false;
    int fractionDigits = 0;
};

struct PictureField {
    Element kind = Element::Literal;
    size_t length = 1;
    NumberPicture number;
};

// A "," (or a run of them) belongs to a number field when digits or the
// point follow; otherwise it is the picture's own text ("###, files").
bool CommaContinues(std::string_view picture, size_t j) {
    while (j < picture.size() && picture[j] == ',') ++j;
    return j < picture.size() && (picture[j] == '#' || picture[j] == '.');
}

PictureField ReadNumberField(std::string_view picture, size_t start) {
    PictureField field;
    field.kind = Element::NumberField;
    NumberPicture& n = field.number;
    size_t j = start;
    while (j < picture.size() &&
           (picture[j] == '#' || (picture[j] == ',' && CommaContinues(picture, j)))) {
        if (picture[j] == ',') n.grouped = true;
        ++n.integerPlaces;
        ++j;
    }
    if (j < picture.size() && picture[j] == '.') {
        n.point = true;
        ++j;
        while (j < picture.size() && picture[j] == '#') {
            ++n.fractionDigits;
            ++j;
        }
    }
    field.length = j - start;
    return field;
}

// The picture element that starts at position i.
PictureField ReadField(std::string_view picture, size_t i) {
    char c = picture[i];
    bool pointThenDigit = c == '.' && i + 1 < picture.size() && picture[i + 1] == '#';
    if (c == '#' || pointThenDigit) return ReadNumberField(picture, i);
    PictureField field;
    if (c == '&') {
        field.kind = Element::WholeText;
    } else if (c == '\\') {
        size_t j = picture.find_first_not_of(' ', i + 1);
        if (j != std::string_view::npos && picture[j] == '\\') {
            field.kind = Element::TextField;
            field.length = j - i + 1;
        }
    }
    return field;
}

// The digits with a "," before each group of three from the right, appended
// a group at a time.
void AppendGrouped(std::string& out, std::string_view digits, bool grouped) {
    if (!grouped || digits.size() <= 3) {
        out += digits;
        return;
    }
    size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits.data(), first);
    for (size_t i = first; i < digits.size(); i += 3) {
        out += ',';
        out.append(digits.data() + i, 3);
    }
}

// The sign and digits before the point in the field's places, or "%" and all
// of them when they do not fit.
void AppendIntegerPart(std::string& out, const std::string& left, const NumberPicture& n) {
    if (static_cast<int>(left.size()) > n.integerPlaces)
        out += '%';
    else
        out.append(n.integerPlaces - left.size(), ' ');
    out += left;
}

// A whole number in a field without a point (counts and sizes, shown often):
// its digits as they are, without the decimal rounding AppendNumber makes.
bool AppendWholeNumber(std::string& out, double value, const NumberPicture& n) {
    double magnitude = std::fabs(value);
    if (n.point || !(magnitude < 1e15)) return false;
    long long whole = static_cast<long long>(magnitude);
    if (static_cast<double>(whole) != magnitude) return false;
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    std::string left(value < 0 && magnitude > 0 ? 1 : 0, '-');
    AppendGrouped(left, std::string_view(digits, end - digits), n.grouped);
    AppendIntegerPart(out, left, n);
    return true;
}

// A number in its field: blank-filled on the left; "%" and the whole number
// when it does not fit. A "-" takes one of the places before the point.
void AppendNumber(std::string& out, double value, const NumberPicture& n) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "%NAN" : value < 0 ? "%-INF" : "%INF";
        return;
    }
    if (AppendWholeNumber(out, value, n)) return;
    DecimalDigits d = DigitsOf(value);
    RoundDigits(d, d.point + n.fractionDigits);
    bool negative = value < 0 && !IsZero(d);
    std::string integer;
    for (int k = 0; k < d.point; ++k) {
        char digit = DigitAt(d, k);
        if (digit != '0' || !integer.empty()) integer += digit;
    }
    // A 0 before the point only where it leaves a place for the sign.
    bool roomForZero = !n.point || (negative ? 2 : 1) <= n.integerPlaces;
    if (integer.empty() && roomForZero) integer += '0';
    std::string left(negative ? 1 : 0, '-');
    AppendGrouped(left, integer, n.grouped);
    AppendIntegerPart(out, left, n);
    if (!n.point) return;
    out += '.';
    for (int k = 0; k < n.fractionDigits; ++k) out += DigitAt(d, d.point + k);
}

void AppendText(std::string& out, const std::string& text, const PictureField& field) {
    if (field.kind == Element::WholeText) {
        out += text;
        return;
    }
    out.append(text, 0, field.length);
    if (text.size() < field.length) out.append(field.length - text.size(), ' ');
}

}  // namespace

std::string FormatUsing(std::string_view picture, const std::vector<UsingValue>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < picture.size();) {
        PictureField field = ReadField(picture, i);
        std::string_view source = picture.substr(i, field.length);
        i += field.length;
        if (field.kind == Element::Literal) {
            out += source;
        } else if (next >= values.size()) {
            out.append(field.length, ' ');
        } else if ((field.kind == Element::NumberField) !=
                   std::holds_alternative<double>(values[next])) {
            out += source;  // a field of the other kind: the picture's own text
        } else if (field.kind == Element::NumberField) {
            AppendNumber(out, std::get<double>(values[next++]), field.number);
        } else {
            AppendText(out, std::get<std::string>(values[next++]), field);
        }
    }
    return out;
}

std::string NumberToText(long long value) {
    std::string text(value < 0 ? 0 : 1, ' ');
    return text += std::to_string(value);
}

// Single precision as BASIC prints it: 7 significant digits, plain form when
// it needs no more than 7 digit places, else d.ddddddE+XX.
std::string NumberToText(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? " NAN" : value < 0 ? "-INF" : " INF";
    DecimalDigits d = DigitsOf(value);
    RoundDigits(d, 7);
    size_t last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) return " 0";
    d.digits.resize(last + 1);
    std::string text(1, value < 0 ? '-' : ' ');
    int count = static_cast<int>(d.digits.size()), p = d.point;
    if (p > 7 || (p <= 0 && count - p > 7)) {
        text += d.digits[0];
        if (count > 1) text.append(".").append(d.digits, 1);
        int exponent = p - 1;
        text += exponent < 0 ? "E-" : "E+";
        std::string digits = std::to_string(std::abs(exponent));
        if (digits.size() < 2) text += '0';
        text += digits;
    } else if (p >= count) {
        text.append(d.digits).append(p - count, '0');
    } else if (p > 0) {
        text.append(d.digits, 0, p).append(".").append(d.digits, p);
    } else {
        text.append(".").append(-p, '0').append(d.digits);
    }
    return text;
}

namespace {

// Reads a number the way VAL does, into the text form from_chars takes.
struct NumberScanner {
    std::string_view text;
    size_t i = 0;
    std::string number;  // short numbers stay in the string's own buffer
    bool negativeExponent = false;

    bool At(std::string_view choices) const {
        return i < text.size() && choices.find(text[i]) != std::string_view::npos;
    }
    bool AtDigit() const { return i < text.size() && text[i] >= '0' && text[i] <= '9'; }
    void SkipBlanks() {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    }
    bool TakeDigits() {
        bool any = false;
        for (SkipBlanks(); AtDigit(); SkipBlanks()) {
            number += text[i++];
            any = true;
        }
        return any;
    }
    // "E" or "D", an optional sign, digits; left unread when no digit follows.
    void TakeExponent() {
        if (!At("EeDd")) return;
        size_t mark = number.size();
        ++i;
        SkipBlanks();
        number += 'e';
        if (At("+-")) {
            negativeExponent = text[i] == '-';
            number += text[i++];
        }
        if (!TakeDigits()) {
            number.resize(mark);
            negativeExponent = false;
        }
    }
};

// VAL of a whole number of up to 18 digits, as listings hold in their size
// columns, counted straight into an integer (which converts exactly as the
// digits would read). False where a point or an exponent follows the digits,
// or more digits: those take the full reading.
bool ReadWholeNumber(std::string_view text, double& value) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    uint64_t whole = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 18) return false;
            whole = whole * 10 + static_cast<uint64_t>(c - '0');
        } else if (!blank(c)) {
            if (c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd') return false;
            break;
        }
    }
    value = digits == 0 ? 0 : negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    return true;
}

}  // namespace

// VAL: blanks, tabs and line feeds are skipped anywhere (so "1 234 567"
// reads as 1234567); sign, digits, point, fraction, E or D exponent.
double TextToNumber(std::string_view text) {
    double whole;
    if (ReadWholeNumber(text, whole)) return whole;
    NumberScanner scan;
    scan.text = text;
    scan.SkipBlanks();
    bool negative = false;
    if (scan.At("+-")) negative = text[scan.i++] == '-';
    bool digits = scan.TakeDigits();
    if (scan.At(".")) {
        scan.number += text[scan.i++];
        digits = scan.TakeDigits() || digits;
    }
    if (!digits) return 0;
    scan.TakeExponent();
    double value = 0;
    const std::string& number = scan.number;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // Beyond the range of a double: too small reads as 0, too large as infinity.
    if (result.ec == std::errc::result_out_of_range) value = scan.negativeExponent ? 0 : HUGE_VAL;
    return negative ? -value : value;
}
