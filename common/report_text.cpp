#include "report_text.h"

namespace {

// Code point of the last UTF-8 character of a non-empty text. A stray continuation byte at the
// end counts as a character above 0x2E, like any other non-ASCII byte.
char32_t LastCodePoint(const std::string& text) {
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    const auto lead = static_cast<unsigned char>(text[start]);
    if (lead < 0x80) {
        return lead;
    }
    return 0x80;  // only whether it is above 0x2E matters
}

}  // namespace

std::string ErrorReportText(const std::string& message) {
    if (!message.empty() && LastCodePoint(message) > 0x2E) {
        return message + ".";
    }
    return message;
}
