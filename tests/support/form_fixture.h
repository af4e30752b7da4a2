// The real window with a recording error reporter, for widget tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QTest>

#include "colour_scheme.h"
#include "recording_reporter.h"
#include "tform1.h"

class FormFixture : public testing::Test {
protected:
    void SetUp() override {
        form = MakeForm();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // The window under test; a fixture that needs another construction overrides this.
    virtual std::unique_ptr<TForm1> MakeForm() {
        return std::make_unique<TForm1>(guard, scheme, ',');
    }

    template <class T>
    T* find(const char* name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void click(const char* name) {
        auto* w = find<QWidget>(name);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    RecordingReporter reporter;
    ErrorGuard guard{reporter};
    ColourScheme scheme;
    std::unique_ptr<TForm1> form;
};
