// The demonstration window built from its stored form on the null host, with a record of which
// ruler rebuilt in which order and of the errors reported to the application.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Demo/MainForm.h"
#include "platform/controls/HostInput.h"
#include "platform/graphics/Gdi.h"

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen->SetPixelsPerInch(96);
        Application->SetOnException([this](const std::exception& e) { errors.emplace_back(e.what()); });
        form = std::make_unique<TForm1>(nullptr);
        for (TZelkGraphicRuler* r : Rulers()) {
            r->SetOnPaintLogical([this, r](TObject*) { rebuilt.push_back(r->Name()); });
        }
    }
    void TearDown() override {
        form.reset();
        Application->SetOnException(nullptr);
        EXPECT_EQ(GdiObjectCount(), gdiAtStart);
    }

    // Top, left, bottom, right.
    std::array<TZelkGraphicRuler*, 4> Rulers() const {
        return {form->ZelkGraphicRuler1, form->ZelkGraphicRuler2, form->ZelkGraphicRuler3, form->ZelkGraphicRuler4};
    }

    // Input as the host hands it over, in the panel's client coordinates.
    void Press(int x, int y, TMouseButton button = mbLeft) { DeliverMouseDown(form->Panel2, button, {}, x, y); }
    void Move(int x, int y) { DeliverMouseMove(form->Panel2, {}, x, y); }
    void Release(int x, int y, TMouseButton button = mbLeft) { DeliverMouseUp(form->Panel2, button, {}, x, y); }

    void SelectZoom(const std::string& item) { form->ComboBox1->SelectByUser(form->ComboBox1->Items()->IndexOf(item)); }

    std::size_t gdiAtStart = GdiObjectCount();
    std::unique_ptr<TForm1> form;
    std::vector<std::string> rebuilt;
    std::vector<std::string> errors;
};
