// Where the decimal-to-hexadecimal count reports how far it has got. The converter panel binds
// it to its progress bar; callers that show no progress pass a NullProgress.
#pragma once

class ConversionProgress {
public:
    virtual ~ConversionProgress() = default;
    // The count has advanced by another 16,777,216.
    virtual void Step() = 0;
    // The count is over.
    virtual void Reset() = 0;
};

class NullProgress : public ConversionProgress {
public:
    void Step() override {}
    void Reset() override {}
};
