/*
 * Compares two versions by their first and third fields. DotField cuts a field out, FieldNumber
 * turns it into an int, with 0 for whatever is not a number, and IsNewerVersion takes such a 0 as
 * a reason to refuse.
 */
#include "update/NoticeVersion.h"

#include <limits>

namespace {

/// A decimal integer with an optional sign that fits 32 bits; anything else reads as 0.
int FieldNumber(const QByteArray& field) {
    qsizetype i = 0;
    bool negative = false;
    if (i < field.size() && (field.at(i) == '+' || field.at(i) == '-')) {
        negative = field.at(i) == '-';
        ++i;
    }
    if (i == field.size())
        return 0;
    long long value = 0;
    for (; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value cannot overflow. One above the int maximum passes
        // here because -2147483648 needs it; without a minus sign the range check below refuses
        // it.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

} // namespace

QByteArray DotField(const QByteArray& text, int n) {
    int field = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == '.') {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text.at(i) != '.')
            ++i;
        // Only a non-empty run raises the count: in "1..7" the second field is "7".
        if (++field == n)
            return text.mid(start, i - start);
    }
    return {};
}

bool IsNewerVersion(const QByteArray& installed, const QByteArray& notice) {
    const int a = FieldNumber(DotField(installed, 1));
    const int b = FieldNumber(DotField(notice, 1));
    if (a == 0 || b == 0 || a > b)
        return false;
    const QByteArray c3 = DotField(installed, 3);
    const QByteArray d3 = DotField(notice, 3);
    if (c3.isEmpty() || d3.isEmpty())
        return false;
    const int c = FieldNumber(c3);
    const int d = FieldNumber(d3);
    if (c == 0 || d == 0)
        return false;
    // With 1.0.5 installed, 1.0.6 is newer, but 1.9.5 is not, as the second field plays no part.
    return c < d;
}
