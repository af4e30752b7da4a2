#include "coefficient_key.h"

CoefficientKey FilterCoefficientKey(const std::string& fieldText, char32_t typed) {
    if (typed == kEnterChar) {
        return CoefficientKey::SolveAndKeep;
    }
    if (typed == U'-') {
        return fieldText.find('-') == std::string::npos ? CoefficientKey::Keep
                                                        : CoefficientKey::Discard;
    }
    if (typed == kBackspaceChar || (typed >= U'0' && typed <= U'9')) {
        return CoefficientKey::Keep;
    }
    return CoefficientKey::Discard;
}
